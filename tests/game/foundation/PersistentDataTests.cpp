/*
 * Runs the save-and-restore cycle of persistent records against a real save store, one simulated
 * game run at a time. A test builds a scene of keyed data sets holding adapters with ids, then
 * Start loads the save and hands each adapter its stored record or its defaults. Saving turns the
 * adapters back into text, which StoredData reads from the store for comparison. Restart throws
 * the scene away but keeps the store, so a second run sees what the first one wrote. Adapters
 * report what happened to them through one global event list, which both SetUp and Restart clear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/json/JsonSerializer.h"
#include "engine/log/Log.h"
#include "foundation/PersistentDataBehaviour.h"
#include "foundation/PersistentDataBehaviourRoot.h"
#include "foundation/PersistentDataManager.h"
#include "foundation/PersistentSerializedData.h"
#include "foundation/SaveManager.h"
#include "support/LogLines.h"
#include "support/SaveTestEnvironment.h"

namespace {

using testsupport::SaveTestEnvironment;

// Global because adapters are created by AddComponent and hold no reference to the fixture. It
// outlives a single test, so it must be emptied before the next one compares it.
std::vector<std::string> g_events;

// The stored form of a Counter. Its initial values (0, "fresh") differ from those in SetDefault
// (-1, "default"), so a test can tell a partly filled record from an adapter that got no record.
// The member order in the macro is the order in the JSON text that tests compare exactly.
struct PDCounter : PersistentSerializedData {
    int value = 0;
    std::string note = "fresh";
};
ENGINE_JSON_RECORD(PDCounter, value, note)

class Counter : public engine::Component {
public:
    int value = 0;
    std::string note;
};

// Copies between a Counter and its record. Loading and defaulting each append "name.load" or
// "name.default", so the event list shows both which path an adapter took and in what order;
// saving leaves no event.
class CounterPDB : public PersistentDataBehaviour<PDCounter, Counter> {
public:
    std::string SaveAndGetSerializedData() override {
        PDCounter record;
        record.value = component->value;
        record.note = component->note;
        return ToSerializedData(record);
    }
    void LoadFromData(PDCounter& record) override {
        component->value = record.value;
        component->note = record.note;
        g_events.push_back(GetGameObject().Name() + ".load");
    }
    void SetDefault() override {
        component->value = -1;
        component->note = "default";
        g_events.push_back(GetGameObject().Name() + ".default");
    }
};

class PersistentDataTest : public ::testing::Test {
protected:
    // Declared before the runtime, so it is constructed first and destroyed last: the save
    // environment outlives every object of the scene.
    SaveTestEnvironment env;
    engine::Runtime runtime;
    SaveManager* save = nullptr;
    PersistentDataManager* data = nullptr;

    void SetUp() override { g_events.clear(); }

    // A save store and a data manager; data sets are added with AddSet, adapters with AddCounter.
    void BuildScene() {
        save = &engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
        save->SetPassPhrase(SaveTestEnvironment::PassPhrase);
        data = &engine::GameObject::Create("PersistentData").AddComponent<PersistentDataManager>();
    }
    engine::GameObject& AddSet(const std::string& key) {
        auto& object = engine::GameObject::Create(key, &data->GetGameObject().GetTransform());
        auto& root = object.AddComponent<PersistentDataBehaviourRoot>();
        root.dataSetUniqueKey = key;
        // The manager works from this list, so a set takes part only once it is added here, and
        // sets are handled in the order of the AddSet calls.
        data->persistentDataControllers.emplace_back(&root);
        return object;
    }
    Counter& AddCounter(engine::GameObject& parent, const std::string& name, int id, bool active = true) {
        auto& object = engine::GameObject::Create(name, &parent.GetTransform(), active);
        auto& counter = object.AddComponent<Counter>();
        // The id is the key of the record inside its set. A later run must use the same set key
        // and id to get the record back; the object's name plays no part in that.
        object.AddComponent<CounterPDB>().id = id;
        return counter;
    }
    void Start() {
        // Loading comes first because Initialize hands out records from the loaded state; the
        // other way round every adapter would look like a first run.
        save->Load();
        data->Initialize();
    }
    /// Ends this run of the game and builds an empty scene for the next one.
    void Restart() {
        // The data sets are children of the manager's object and go with it. References to
        // counters and sets from the earlier run dangle afterwards, so tests fetch new ones.
        for (auto* root : engine::FindObjectsOfType<SaveManager>(true)) engine::GameObject::Destroy(&root->GetGameObject());
        for (auto* root : engine::FindObjectsOfType<PersistentDataManager>(true))
            engine::GameObject::Destroy(&root->GetGameObject());
        // Lets the requested destruction take effect before the new scene is built, so that old
        // and new managers do not exist side by side.
        runtime.Step();
        g_events.clear();
        BuildScene();
    }
    StringPersistantDataPair StoredData() {
        SaveState state;
        auto text = env.StoredSaveText();
        EXPECT_TRUE(text && engine::JsonSerializer::FromJson(*text, state));
        // A save without this section gives an empty dictionary, so a missing set shows up as a
        // missing key.
        return state.inGamePersistantData.value_or(StringPersistantDataPair());
    }
};

TEST_F(PersistentDataTest, FirstRunGivesEveryAdapterItsDefaultsInSetAndHierarchyOrder) {
    BuildScene();
    auto& a = AddSet("A");
    AddCounter(a, "a1", 1);
    auto& parent = engine::GameObject::Create("a-group", &a.GetTransform(), false);
    AddCounter(parent, "a2", 2);  // below an inactive object: still collected
    // Id 1 is used in both sets without a clash, since ids need to be unique only within their own
    // set.
    AddCounter(AddSet("B"), "b1", 1);
    Start();
    EXPECT_EQ(g_events, (std::vector<std::string>{"a1.default", "a2.default", "b1.default"}));

    save->Save(true);
    StringPersistantDataPair stored = StoredData();
    EXPECT_EQ(stored.KeyList(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(stored.Find("A")->KeyList(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(*stored.Find("A")->Find(2), R"({"value":-1,"note":"default"})");
}

TEST_F(PersistentDataTest, AdaptersAddedOrRemovedBetweenSavesAndUnknownSetsSurvive) {
    BuildScene();
    auto& set = AddSet("Managers");
    AddCounter(set, "kept", 1).value = 0;
    AddCounter(set, "removed", 2);
    AddCounter(AddSet("Old"), "old", 1);
    Start();
    // Overwrites the -1 that Start just gave the adapter "kept". The 5 is then found again after
    // the restart, which proves that it came from the store.
    engine::FindObjectOfType<Counter>(true)->value = 5;
    save->Save(true);

    // The next version of the scene: adapter 2 is gone, adapter 3 is new, the "Old" set no longer exists.
    Restart();
    auto& next = AddSet("Managers");
    Counter& kept = AddCounter(next, "kept", 1);
    Counter& added = AddCounter(next, "added", 3);
    Start();
    EXPECT_EQ(g_events, (std::vector<std::string>{"kept.load", "added.default"}));
    EXPECT_EQ(kept.value, 5);
    EXPECT_EQ(added.value, -1);
    save->Save(true);

    StringPersistantDataPair stored = StoredData();
    EXPECT_EQ(stored.KeyList(), (std::vector<std::string>{"Managers", "Old"}));
    // Id 2 is dropped because its set exists and was saved without it, while "Old" keeps its
    // record because no set with that key exists to replace it.
    EXPECT_EQ(stored.Find("Managers")->KeyList(), (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(stored.Find("Old")->Count(), 1u);
}

TEST_F(PersistentDataTest, RecordsOfOwnersMissingOrNotBuiltPassThroughEverySaveUnchanged) {
    BuildScene();
    auto& set = AddSet("Managers");
    std::vector<Counter*> counters;
    for (int id = 1; id <= 4; ++id) counters.push_back(&AddCounter(set, "c" + std::to_string(id), id));
    Start();
    for (int id = 1; id <= 4; ++id) counters[static_cast<std::size_t>(id - 1)]->value = id * 10;
    save->Save(true);
    // Copied by value because StoredData returns a temporary, and the pointer from Find is valid
    // only until the end of this statement.
    const SerializedDictionaryIdString first = *StoredData().Find("Managers");

    struct Case {
        const char* name;
        bool contentProblem;
    };
    // The order matters, since both passes share one store. The broken-content pass keeps record
    // 3, so the clean pass still has it to drop; reversed, record 3 would already be gone when the
    // broken pass looks for it.
    for (const Case c : {Case{"broken content", true}, Case{"clean content", false}}) {
        SCOPED_TRACE(c.name);
        engine::ContentLoader::ClearProblems();
        if (c.contentProblem) engine::ContentLoader::NoteProblem("areas/broken.json");
        // Owner 1 could not be built, adapter 2 lost its owner, adapter 3 is not in this scene at all.
        Restart();
        auto& next = AddSet("Managers");
        Counter& unbuilt = AddCounter(next, "c1", 1);
        unbuilt.GetGameObject().GetComponent<CounterPDB>()->MarkOwnerNotBuilt("counters.json");
        Counter& orphan = AddCounter(next, "c2", 2);
        // Destroys just the Counter component. After the step its adapter is still on the object
        // with id 2, but has no owner to read from when saving.
        engine::GameObject::Destroy(&orphan);
        runtime.Step();
        Counter& built = AddCounter(next, "c4", 4);
        Start();
        EXPECT_EQ(unbuilt.value, 10); // it still plays with what was saved
        unbuilt.value = 99;           // ... but what it does this session is not saved over the record
        built.value = 44;
        save->Save(true);

        const SerializedDictionaryIdString stored = *StoredData().Find("Managers");
        EXPECT_EQ(*stored.Find(1), *first.Find(1));
        EXPECT_EQ(*stored.Find(2), *first.Find(2));
        EXPECT_EQ(*stored.Find(4), R"({"value":44,"note":"default"})");
        // Adapter 3 missing with clean content is a removed adapter; with broken content it may be unbuilt.
        EXPECT_EQ(stored.Find(3) != nullptr, c.contentProblem);
        if (c.contentProblem) {
            EXPECT_EQ(*stored.Find(3), *first.Find(3));
        }
    }
    engine::ContentLoader::ClearProblems();
}

TEST_F(PersistentDataTest, BackslashesAroundARecordTextAreIgnored) {
    // After the outer JSON is decoded, record 1 has two backslashes in front and one behind, while
    // record 2 has none. The doubled backslash inside the note belongs to the record's own JSON
    // and must survive trimming, so both notes decode to a\b.
    env.StoreSaveText(R"({"inGamePersistantData":{"m_Keys":["S"],"m_Values":[{"m_Keys":[1,2],"m_Values":[)"
                      R"("\\\\{\"value\":7,\"note\":\"a\\\\b\"}\\", "{\"value\":7,\"note\":\"a\\\\b\"}"]}]}})");
    BuildScene();
    auto& set = AddSet("S");
    Counter& wrapped = AddCounter(set, "wrapped", 1);
    Counter& plain = AddCounter(set, "plain", 2);
    Start();
    EXPECT_EQ(g_events, (std::vector<std::string>{"wrapped.load", "plain.load"}));
    EXPECT_EQ(wrapped.value, 7);
    EXPECT_EQ(wrapped.note, "a\\b");
    EXPECT_EQ(wrapped.note, plain.note);
    EXPECT_EQ(PersistentDataBehaviourRoot::TrimBackslashes("\\\\"), "");
}

TEST_F(PersistentDataTest, AnUnreadableRecordGetsDefaultsAndTheSaveIsKept) {
    // Record 1 is valid but lacks the note, record 2 breaks off in the middle, and record 3 is
    // valid JSON of the wrong kind, an array instead of an object. The last two must both end in
    // defaults.
    env.StoreSaveText(R"({"inGamePersistantData":{"m_Keys":["S"],"m_Values":[{"m_Keys":[1,2,3],"m_Values":[)"
                      R"("{\"value\":3}", "{\"value\":", "[1,2]"]}]}})");
    // Taken in its raw stored form before Start, to be compared with the copy that is kept when a
    // record cannot be read.
    const std::string stored = env.Store().GetString(SaveManager::SaveKey);
    BuildScene();
    auto& set = AddSet("S");
    Counter& good = AddCounter(set, "good", 1);
    AddCounter(set, "cut", 2);
    AddCounter(set, "array", 3);
    testsupport::LogLines log;
    Start();
    EXPECT_EQ(g_events, (std::vector<std::string>{"good.load", "cut.default", "array.default"}));
    EXPECT_EQ(good.value, 3);
    EXPECT_EQ(good.note, "fresh");  // missing members keep the record's defaults
    EXPECT_TRUE(log.Contains("its stored record cannot be read"));
    EXPECT_EQ(env.LastKeptCopy(), stored);
}

TEST_F(PersistentDataTest, ADuplicateIdLeavesOutOnlyTheDuplicate) {
    BuildScene();
    auto& set = AddSet("S");
    AddCounter(set, "first", 1);
    AddCounter(set, "twin", 1);
    AddCounter(set, "after", 2);
    testsupport::LogLines log;
    Start();
    EXPECT_TRUE(log.Contains("two adapters have the id 1"));
    // The twin gets neither a load nor defaults, and the adapter after it is still handled.
    EXPECT_EQ(g_events, (std::vector<std::string>{"first.default", "after.default"}));
}

TEST_F(PersistentDataTest, DataSetKeysMustBeSetAndUnique) {
    BuildScene();
    auto& one = AddSet("Same");
    AddSet("Same");
    auto& empty = AddSet("");
    auto& unique = AddSet("Unique");
    EXPECT_FALSE(one.GetComponent<PersistentDataBehaviourRoot>()->CheckIfKeySet("Same"));
    EXPECT_FALSE(empty.GetComponent<PersistentDataBehaviourRoot>()->CheckIfKeySet(""));
    EXPECT_TRUE(unique.GetComponent<PersistentDataBehaviourRoot>()->CheckIfKeySet("Unique"));
    testsupport::LogLines log;
    Start();
    // Both sets called "Same" are refused, not just the second, and the empty key makes three;
    // "Unique" adds no line.
    EXPECT_EQ(log.Count("needs a key that is non-empty and unique"), 3);
}

TEST_F(PersistentDataTest, TheLoadDumpShowsSizesAndKeysAndTheTextsOnlyWhenVerbose) {
    // The decoded record text {"value":3,"note":"secret-note"} is 32 characters long, which is the
    // size expected in the dump.
    env.StoreSaveText(R"({"inGamePersistantData":{"m_Keys":["S"],"m_Values":[{"m_Keys":[1],"m_Values":[)"
                      R"("{\"value\":3,\"note\":\"secret-note\"}"]}]}})");
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose);
        engine::Log::SetVerbose(verbose);
        testsupport::LogLines log;
        // On the first pass there is nothing to destroy, so this just builds the scene; the second
        // pass reads the same stored text again.
        Restart();
        AddCounter(AddSet("S"), "c", 1);
        Start();
        // The switch is static and would carry over into later tests, so it is reset as soon as
        // Start is done.
        engine::Log::SetVerbose(false);
        EXPECT_TRUE(log.Contains("'S': 1 record(s), 32 bytes")) << log.All();
        EXPECT_EQ(log.Contains("secret-note"), verbose);
    }
}

TEST_F(PersistentDataTest, WithSavingPreventedAFirstRunGivesDefaultsAndSavesNothing) {
    BuildScene();
    // Set before Start so that it covers the whole run, loading included. Even the explicit save
    // below then leaves the store without the key.
    save->preventSaving = true;
    AddCounter(AddSet("S"), "c", 1);
    Start();
    EXPECT_EQ(g_events, (std::vector<std::string>{"c.default"}));
    save->Save(true);
    EXPECT_FALSE(env.Store().HasKey(SaveManager::SaveKey));
}

} // namespace
