/*
 * Checks how controller JSON is turned into an AnimatorController, and which error text comes back
 * when it is refused. Parse tests feed text straight in, mostly the Valid text or a copy with one
 * piece swapped by Replace, while Load tests go through the content directory. Both return a
 * LoadResult, whose errors HasError searches and Joined prints when an expectation fails. The
 * content directory is a static setting shared by the tests, so the one that changes it also puts
 * it back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/ContentLoader.h"
#include "../TempDir.h"

using namespace engine;

namespace {

// Matches a substring of a single error, so a case may leave out the file name prefix, and further
// errors in the same result do not make it fail.
bool HasError(const AnimatorController::LoadResult& r, const std::string& part) {
    for (const std::string& e : r.errors)
        if (e.find(part) != std::string::npos) return true;
    return false;
}

std::string Joined(const AnimatorController::LoadResult& r) {
    std::string all;
    for (const std::string& e : r.errors) all += e + "\n";
    return all;
}

// One valid controller; each broken case below changes one thing in it.
const char* const Valid = R"({
  "parameters": [{"name": "Speed", "type": "float"}, {"name": "Go", "type": "trigger"}, {"name": "Combo", "type": "int"}],
  "layers": [{"name": "Base", "states": [
      {"name": "Idle", "length": 1, "loop": true},
      {"name": "Attack", "length": 0.5, "events": [{"time": 0.5, "function": "Hit", "int": 2}]}],
    "transitions": [{"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Go", "mode": "if"}]},
                    {"from": "Attack", "to": "Idle", "exitTime": 1}]}]
})";

// Swaps only the first occurrence, so from must be long enough to pick out the intended place. A
// from that is not found fails the test; otherwise a case would go on with the unchanged, valid
// text after Valid is edited.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

} // namespace

TEST(AnimatorController, StringToHashIsFnv1aOfTheName) {
    // The empty name runs no hashing round, so the result is the FNV-1a 32-bit starting value. The
    // static_assert also requires StringToHash to be usable at compile time. The hash is a signed
    // int, hence the casts of the unsigned constants.
    static_assert(Animator::StringToHash("") == static_cast<int>(2166136261u));
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
    EXPECT_EQ(Animator::StringToHash("foobar"), static_cast<int>(0xbf9cf968u));
    EXPECT_NE(Animator::StringToHash("Die"), Animator::StringToHash("die"));
}

TEST(AnimatorController, EveryShippedControllerLoads) {
    const std::filesystem::path folder = std::filesystem::path(STRANDED_CONTENT_DIR) / "anim";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        ++count;
        // Load takes a path relative to the content directory, so the "anim/" prefix is put back
        // onto the bare file name.
        auto result = AnimatorController::Load("anim/" + entry.path().filename().string());
        EXPECT_TRUE(result.Ok()) << Joined(result);
    }
    // Without this the test would pass with nothing checked if the folder held no .json files.
    EXPECT_GE(count, 2);
}

TEST(AnimatorController, LoadsFromTheContentDirectoryInUse) {
    enginetest::TempDir dir;
    dir.Write("anim/only-here.json", Valid);
    ContentLoader::SetDirectory(dir.Path());
    auto result = AnimatorController::Load("anim/only-here.json");
    // Put back before the expectations, because the second Load below must look in the usual
    // content directory and fail there.
    ContentLoader::SetDirectory("");
    EXPECT_TRUE(result.Ok()) << Joined(result);
    EXPECT_FALSE(AnimatorController::Load("anim/only-here.json").Ok()); // not in the game's own content
}

TEST(AnimatorController, ReadsStatesTransitionsAndEvents) {
    auto result = AnimatorController::Parse(Valid, "test.json");
    // Has to be an ASSERT: the next line dereferences the controller, which a failed parse need
    // not supply.
    ASSERT_TRUE(result.Ok()) << Joined(result);
    const AnimatorController& c = *result.controller;
    ASSERT_EQ(c.Layers().size(), 1u);
    const AnimatorLayer& layer = c.Layers()[0];
    // Valid names no defaultState, so the first declared state is expected.
    EXPECT_EQ(layer.defaultState, 0);
    // Indices follow the order of declaration, counted from 0: Attack is the second state, giving
    // 1, and Combo the third parameter, giving 2.
    EXPECT_EQ(c.FindState(0, Animator::StringToHash("Attack")), 1);
    EXPECT_EQ(c.FindParameter(Animator::StringToHash("Combo")), 2);
    const AnimationEvent& hit = layer.states[1].events.at(0);
    EXPECT_EQ(hit.functionName, "Hit");
    EXPECT_EQ(hit.intParameter, 2);
    EXPECT_EQ(hit.functionHash, Animator::StringToHash("Hit"));
    EXPECT_TRUE(layer.transitions[1].hasExitTime);
}

TEST(AnimatorController, BrokenFilesAreRefusedNamingTheFileAndTheField) {
    struct Case {
        std::string text;
        std::string error;
    };
    // Each error gives the path to the field with indices from 0. Setting the length 0.5 to 0
    // touches Attack, the second state of the only layer, so the path is
    // layers[0].states[1].length. A rule about a whole transition, such as having neither
    // conditions nor an exitTime, stops at the transition itself.
    const std::vector<Case> cases = {
        {"{ not json", "bad.json: (file): is not valid JSON"},
        {"[]", "bad.json: (file): must hold one object"},
        {Replace(Valid, R"("length": 0.5)", R"("length": 0)"), "bad.json: layers[0].states[1].length: must be more than 0"},
        {Replace(Valid, R"("length": 0.5, )", ""), "layers[0].states[1].length: missing"},
        {Replace(Valid, R"("loop": true)", R"("looping": true)"), "layers[0].states[0].looping: unknown field"},
        {Replace(Valid, R"("to": "Idle")", R"("to": "Rest")"), "layers[0].transitions[1].to: no state \"Rest\""},
        {Replace(Valid, R"("mode": "if")", R"("mode": "greater", "value": 1)"),
         "layers[0].transitions[0].conditions[0].mode: for parameter \"Go\" must be \"if\""},
        {Replace(Valid, R"("parameter": "Go")", R"("parameter": "Jump")"),
         "layers[0].transitions[0].conditions[0].parameter: no parameter \"Jump\""},
        {Replace(Valid, R"(, "exitTime": 1})", "}"), "layers[0].transitions[1]: needs conditions or an exitTime"},
        {Replace(Valid, R"("from": "Attack", "to": "Idle", "exitTime": 1)", R"("from": "*", "to": "Idle", "exitTime": 1)"),
         "layers[0].transitions[1].exitTime: an any-state transition has no exit time"},
        {Replace(Valid, R"({"time": 0.5, "function": "Hit")", R"({"time": 1.5, "function": "Hit")"),
         "layers[0].states[1].events[0].time: must be within 0..1"},
        {Replace(Valid, R"("name": "Attack")", R"("name": "Idle")"), "layers[0].states[1].name: state \"Idle\" is declared twice"},
        {Replace(Valid, R"({"name": "Idle", "length": 1, "loop": true})",
                 R"({"name": "Idle", "length": 1, "loop": true, "speedParameter": "Combo"})"),
         "layers[0].states[0].speedParameter: \"Combo\" is not a float parameter"},
        {Replace(Valid, R"({"name": "Go", "type": "trigger"})", R"({"name": "Go", "type": "trigger", "default": true})"),
         "parameters[1].default: a trigger has no default"},
        {Replace(Valid, R"({"name": "Combo", "type": "int"})", R"({"name": "Combo", "type": "int", "default": 1.5})"),
         "parameters[2].default: must be a whole number"},
        {Replace(Valid, R"({"name": "Speed", "type": "float"})", R"({"name": "Speed", "type": "double"})"),
         "parameters[0].type: must be \"float\", \"int\", \"bool\" or \"trigger\""},
        {R"({"layers": []})", "bad.json: layers: needs at least one layer"},
    };
    for (const Case& c : cases) {
        // The second argument is the name that the messages start with; the text itself comes from
        // the case.
        auto result = AnimatorController::Parse(c.text, "bad.json");
        EXPECT_FALSE(result.Ok()) << c.error;
        EXPECT_TRUE(HasError(result, c.error)) << "wanted: " << c.error << "\ngot:\n" << Joined(result);
    }
}

TEST(AnimatorController, ExitTimesOfLoopingStatesStayWithinOneCycle) {
    // The second transition now leaves Idle, which loops, at exit time 2. That is beyond the
    // single cycle, 0 to 1, allowed for a looping state.
    auto result = AnimatorController::Parse(
        Replace(Valid, R"({"from": "Attack", "to": "Idle", "exitTime": 1})", R"({"from": "Idle", "to": "Attack", "exitTime": 2})"),
        "loop.json");
    EXPECT_TRUE(HasError(result, "loop.json: layers[0].transitions[1].exitTime: must be within 0..1 for the looping state"))
        << Joined(result);
}

TEST(AnimatorController, LoadRefusesPathsOutsideTheContentFolderAndMissingFiles) {
    // Climbing out directly, an absolute path, climbing out after entering a real folder, and a
    // path that stays inside but names no file.
    for (const char* path : {"../CMakeLists.txt", "/etc/hostname", "anim/../../CMakeLists.txt", "anim/missing.json"}) {
        auto result = AnimatorController::Load(path);
        EXPECT_FALSE(result.Ok()) << path;
        // Exactly one error is expected for each path, and the ASSERT keeps errors[0] below from
        // being read when the list is empty.
        ASSERT_EQ(result.errors.size(), 1u);
        EXPECT_NE(result.errors[0].find(path), std::string::npos);
    }
}
