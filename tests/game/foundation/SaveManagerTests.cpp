/*
 * Runs the save store through whole app starts: load, change, save, and start again on the same
 * storage. The fixture's environment holds the storage and the clock, and StartSaveManager
 * replaces the manager the way a new start would, so a value passes from one run to the next only
 * through the store. Load must come before Save, as nothing is written until it has run. Tests
 * compare the manager's state in memory with the deciphered stored text, since the two may differ
 * until the next save. The later tests feed in damaged or out-of-range saves and check that the
 * original value is kept under a dated key.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/json/JsonSerializer.h"
#include "engine/log/Log.h"
#include "foundation/PersistentDataBehaviourRoot.h"
#include "foundation/PersistentDataManager.h"
#include "foundation/SaveHelper.h"
#include "foundation/SaveManager.h"
#include "world/save/CollectableStoragePDB.h"
#include "meta/save/DailyGiftsPDB.h"
#include "support/LogLines.h"
#include "support/SaveTestEnvironment.h"

namespace {

using testsupport::SaveTestEnvironment;

class SaveManagerTest : public ::testing::Test {
protected:
    // Declared before the runtime, so it is built first and destroyed last: storage and clock are
    // there for as long as scene objects live.
    SaveTestEnvironment env;
    engine::Runtime runtime;

    /// A save store as the game scene has one (a fresh object each call: the next start of the app).
    SaveManager& StartSaveManager(bool saveOnFocusLose = true) {
        if (SaveManager* old = SaveManager::Instance()) {
            // The frame after Destroy lets the old manager go before the new one is created.
            // References returned by earlier calls must not be used after this point.
            engine::GameObject::Destroy(&old->GetGameObject());
            runtime.Step();
        }
        auto& save = engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
        // Deciphering of the stored save starts here, ahead of Load, so a test that needs a
        // certain save in place from the beginning stores it before calling this method.
        save.SetPassPhrase(SaveTestEnvironment::PassPhrase);
        save.saveOnFocusLose = saveOnFocusLose;
        return save;
    }

    // Reads what is in storage, not what the manager holds. If there is no readable save the test
    // fails, but a default state is still returned so that the caller can go on.
    SaveState StoredState() {
        SaveState state;
        auto text = env.StoredSaveText();
        EXPECT_TRUE(text.has_value());
        if (text) {
            EXPECT_TRUE(engine::JsonSerializer::FromJson(*text, state));
        }
        return state;
    }
};

// With an empty store Load writes a new record and flushes it at once. It raises OnLoad but not
// OnBeforeSave, and sets the first-of-the-day time only in memory, after the write.
TEST_F(SaveManagerTest, FirstRunStoresANewRecordOnceWithoutRaisingOnBeforeSave) {
    testsupport::LogLines log;
    SaveManager& save = StartSaveManager();
    int beforeSave = 0;
    // Both events are subscribed before Load, otherwise what it raises would be missed.
    save.OnBeforeSave.Subscribe([&] { ++beforeSave; });
    int loads = 0;
    save.OnLoad.Subscribe([&](SaveState&) { ++loads; });
    save.Load();

    EXPECT_EQ(log.Count("No save file found, creating a new one!"), 1);
    EXPECT_EQ(beforeSave, 0);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(save.isLoaded);
    EXPECT_FALSE(save.LoadedFromStore());
    EXPECT_TRUE(save.FirstLogInSession());
    EXPECT_EQ(save.state.firstLogInTimeToday, env.Now().ToPacked());
    EXPECT_FALSE(env.Store().HasPendingChanges());  // written and flushed

    SaveState stored = StoredState();
    EXPECT_EQ(stored.savedDate, env.Now().ToPacked());
    ASSERT_TRUE(stored.inGamePersistantData.has_value());
    EXPECT_EQ(stored.inGamePersistantData->Count(), 0u);
    EXPECT_EQ(stored.firstLogInTimeToday, 0);  // the first-of-the-day time reaches storage with the next save
}

TEST_F(SaveManagerTest, ARunWithASaveWritesNothingDuringStartUp) {
    StartSaveManager().Load();
    // Brings the first-of-the-day time into storage, which the first Load had left at 0 there.
    SaveManager::Instance()->Save(true);
    const std::string storedBefore = env.Store().GetString(SaveManager::SaveKey);
    env.Reopen();
    // Thirty hours make the next start a first run of the day. That changes the state in memory,
    // yet the stored text must stay the same to the byte.
    env.AdvanceHours(30);

    SaveManager& save = StartSaveManager();
    save.Load();
    EXPECT_TRUE(save.LoadedFromStore());
    EXPECT_TRUE(save.FirstLogInSession());
    EXPECT_FALSE(env.Store().HasPendingChanges());
    EXPECT_EQ(env.Store().GetString(SaveManager::SaveKey), storedBefore);
    EXPECT_TRUE(env.KeptCopies().empty());
}

// The stored save is deciphered ahead, from the pass phrase on; Load still reads what "save" holds by then.
TEST_F(SaveManagerTest, LoadReadsTheSaveStoredWhenItRunsThoughDecipheringStartedEarlier) {
    // Three starts: the stored save is unchanged, replaced after deciphering began, and finally
    // read with a different phrase.
    env.StoreSaveText(R"({"playedTime":7.0})");
    SaveManager& save = StartSaveManager();
    save.Load();
    EXPECT_TRUE(save.LoadedFromStore());
    EXPECT_EQ(save.state.playedTime, 7.0f);

    SaveManager& next = StartSaveManager();
    // The work begun for the 7.0 save is out of date now; using its result would bring back an
    // older game.
    env.StoreSaveText(R"({"playedTime":9.0})");  // after the deciphering started
    next.Load();
    EXPECT_TRUE(next.LoadedFromStore());
    EXPECT_EQ(next.state.playedTime, 9.0f);

    SaveManager& third = StartSaveManager();
    // The phrase is set a second time before Load, so whatever was deciphered with the first
    // phrase must not be used.
    third.SetPassPhrase("Other!Phrase#Save");  // a stored save it cannot read: kept, a new game starts
    testsupport::LogLines log;
    third.Load();
    EXPECT_TRUE(log.Contains("The stored save cannot be read")) << log.All();
    EXPECT_FALSE(third.LoadedFromStore());
}

TEST_F(SaveManagerTest, FirstRunOfTheDayNeedsMoreThanTwentyFourHours) {
    struct Case {
        double hours;
        bool first;
    };
    // The limit is exclusive: exactly 24 hours is still the same day, and only the 25-hour start
    // takes a new time.
    for (Case c : {Case{23, false}, Case{24, false}, Case{25, true}}) {
        SCOPED_TRACE(c.hours);
        env.Store().DeleteAll();
        StartSaveManager().Load();
        const std::int64_t firstStart = env.Now().ToPacked();
        // Needed because the first Load stores the record before the time is set; without this
        // save the next start would read 0 instead of firstStart.
        SaveManager::Instance()->Save(false);

        env.AdvanceHours(c.hours);
        SaveManager& save = StartSaveManager();
        save.Load();
        EXPECT_EQ(save.FirstLogInSession(), c.first);
        EXPECT_EQ(save.state.firstLogInTimeToday, c.first ? env.Now().ToPacked() : firstStart);
    }
}

TEST_F(SaveManagerTest, SaveWithoutEventsStampsTheDateButRaisesNothing) {
    SaveManager& save = StartSaveManager();
    save.Load();
    int beforeSave = 0;
    save.OnBeforeSave.Subscribe([&] { ++beforeSave; });
    // Moves the clock away from the date stamped by Load, so that an unchanged savedDate would
    // show.
    env.AdvanceHours(1);
    save.Save(false);
    EXPECT_EQ(beforeSave, 0);
    EXPECT_EQ(save.state.savedDate, env.Now().ToPacked());
    EXPECT_EQ(StoredState().savedDate, env.Now().ToPacked());
    EXPECT_EQ(save.state.GetSavedDate(), env.Now());
    save.Save(true);
    EXPECT_EQ(beforeSave, 1);
}

TEST_F(SaveManagerTest, LosingFocusSavesOnlyWhenConfigured) {
    for (bool onFocusLose : {false, true}) {
        SCOPED_TRACE(onFocusLose);
        env.Store().DeleteAll();
        SaveManager& save = StartSaveManager(onFocusLose);
        save.Load();
        int beforeSave = 0;
        save.OnBeforeSave.Subscribe([&] { ++beforeSave; });
        // A change made only in memory: 42 in storage proves that the focus loss saved, and 0
        // proves that it did not.
        save.state.playedTime = 42.0f;
        env.AdvanceHours(1);
        testsupport::LogLines log;
        runtime.SetFocus(false);
        runtime.SetFocus(true);
        // One save for the loss and none for the return. Each round starts from an emptied store,
        // so the second does not see the first one's result.
        EXPECT_EQ(beforeSave, onFocusLose ? 1 : 0);
        EXPECT_EQ(StoredState().playedTime, onFocusLose ? 42.0f : 0.0f);
        EXPECT_FALSE(env.Store().HasPendingChanges());
        // Two lines in total, one per focus change, so the save itself adds nothing to the log.
        EXPECT_EQ(log.Lines().size(), 2u) << log.All();
        EXPECT_EQ(log.Count("Focus: False"), 1);
        EXPECT_EQ(log.Count("Focus: True"), 1);
    }
}

TEST_F(SaveManagerTest, NothingIsWrittenBeforeLoadOrWithSavingPrevented) {
    env.StoreSaveText(R"({"playedTime":99.0})");
    SaveManager& save = StartSaveManager();
    runtime.SetFocus(false);  // before Load: must not replace the stored save with an empty game
    runtime.SetFocus(true);
    save.Save(true);
    EXPECT_EQ(StoredState().playedTime, 99.0f);

    env.Store().DeleteAll();
    SaveManager& prevented = StartSaveManager();
    // Set before Load, because on an empty store Load itself would otherwise write the new record.
    prevented.preventSaving = true;
    prevented.Load();
    // With saving prevented, the new record is not even set up in memory.
    EXPECT_FALSE(prevented.state.inGamePersistantData.has_value());
    prevented.Save(true);
    // A purchase normally saves at once, without a call to Save, so that path has to obey the
    // switch as well.
    prevented.BundlePurchase(IAPInGameProductID::StarterPack);
    EXPECT_FALSE(env.Store().HasKey(SaveManager::SaveKey));
}

TEST_F(SaveManagerTest, PlayedTimeCountsScaledFrameTimeWhileFocusedAfterLoad) {
    SaveManager& save = StartSaveManager();
    runtime.StepFrames(10, 0.1f);
    EXPECT_EQ(save.state.playedTime, 0.0f);
    save.Load();
    runtime.StepFrames(10, 0.1f);
    // Ten frames of 0.1 s give 1.0 s. The ten before Load and the ten without focus add nothing,
    // and ten at half speed add 0.5 s, for 1.5 s in the end.
    EXPECT_NEAR(save.state.playedTime, 1.0f, 1e-4f);
    runtime.SetFocus(false);
    runtime.StepFrames(10, 0.1f);
    EXPECT_NEAR(save.state.playedTime, 1.0f, 1e-4f);
    runtime.SetFocus(true);
    engine::Time::SetTimeScale(0.5f);
    runtime.StepFrames(10, 0.1f);
    // The time scale is static, so it is put back before a check can fail.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(save.state.playedTime, 1.5f, 1e-4f);
}

TEST_F(SaveManagerTest, PlayedTimeKeepsCountingLongSessionsInTheRecordsFloatField) {
    // 2^19 s (about 146 hours): a float total no longer takes a 1/60 s frame at all.
    env.StoreSaveText(R"({"playedTime":524288.0})");
    SaveManager& save = StartSaveManager();
    save.Load();
    // At 2^19 a float's steps are 1/16 s, or 0.0625. A frame of about 0.0167 s is less than half a
    // step and would be rounded away each time, so the total must be summed with more precision:
    // 600 frames add 10 s.
    runtime.StepFrames(600, 1.0f / 60.0f);
    EXPECT_NEAR(save.PlayedSeconds(), 524298.0, 1e-3);
    EXPECT_NEAR(save.state.playedTime, 524298.0f, 0.07f); // the field's own rounding, no more
    save.Save(false);
    const std::string text = *env.StoredSaveText();
    EXPECT_NE(text.find("\"playedTime\": 524298"), std::string::npos) << text; // still a plain number
    // A later session goes on from there.
    SaveManager& next = StartSaveManager();
    next.Load();
    runtime.StepFrames(60, 1.0f / 60.0f);
    // The tolerance is wider than for the first session, because this one starts from the float in
    // the record, which may be off by its rounding.
    EXPECT_NEAR(next.PlayedSeconds(), 524299.0, 0.07);
}

TEST_F(SaveManagerTest, PrintingTheSaveShowsItsTextOnlyInVerboseMode) {
    SaveManager& save = StartSaveManager();
    save.Load();
    for (bool verbose : {false, true}) {
        // The setting is global. It is switched off again right after printing, so that it does
        // not reach the next round or other tests.
        engine::Log::SetVerbose(verbose);
        testsupport::LogLines log;
        save.PrintJsonData();
        engine::Log::SetVerbose(false);
        EXPECT_EQ(log.Contains("\"inGamePersistantData\""), verbose) << log.All();
        // Holds in both modes: even the verbose output leaves the pass phrase out.
        EXPECT_FALSE(log.Contains(SaveTestEnvironment::PassPhrase));
    }
    save.ResetSave();
    EXPECT_FALSE(env.Store().HasKey(SaveManager::SaveKey));
    EXPECT_TRUE(env.Store().HasPendingChanges());  // the deletion waits for the next flush
}

TEST_F(SaveManagerTest, BundlesAreRecordedAndSavedAtOnce) {
    SaveManager& save = StartSaveManager();
    save.Load();
    EXPECT_FALSE(save.IsBundleConsumed(IAPInGameProductID::StarterPack));
    save.BundlePurchase(IAPInGameProductID::StarterPack);
    // The same bundle twice on purpose: purchases are recorded as a list, and a repeat adds a
    // second entry instead of being merged.
    save.BundlePurchase(IAPInGameProductID::StarterPack);
    EXPECT_TRUE(save.IsBundleConsumed(IAPInGameProductID::StarterPack));
    EXPECT_EQ(StoredState().purchasedBundles,
              (std::vector<IAPInGameProductID>{IAPInGameProductID::StarterPack, IAPInGameProductID::StarterPack}));
}

TEST_F(SaveManagerTest, WithoutAPassPhraseNothingIsReadOrReplaced) {
    env.StoreSaveText(R"({"playedTime":7.0})");
    const std::string stored = env.Store().GetString(SaveManager::SaveKey);
    testsupport::LogLines log;
    // Built by hand, because StartSaveManager would set a pass phrase.
    auto& save = engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
    save.Load();
    // Load has run, but Save must still refuse: writing now would replace a save that could not
    // even be looked at.
    save.Save(true);
    EXPECT_TRUE(log.Contains("No save pass phrase is configured"));
    EXPECT_EQ(save.state.playedTime, 0.0f);
    EXPECT_EQ(env.Store().GetString(SaveManager::SaveKey), stored);
}

TEST_F(SaveManagerTest, StoredTextsThatCannotBeReadAreKeptAndANewGameStarts) {
    auto encipher = [](const std::string& text, const char* phrase = SaveTestEnvironment::PassPhrase) {
        return *SaveHelper::Encrypt(text, phrase);
    };
    struct Case {
        const char* name;
        std::string stored;
    };
    // The cases fail at successive stages: Base64, whole cipher blocks, the key, the JSON syntax,
    // and last the shape of the record. Eight Base64 characters hold at most six bytes, less than
    // one block.
    const Case cases[] = {
        {"bad Base64", "this is not Base64 at all!"},
        {"truncated cipher", encipher(R"({"playedTime":5.0})").substr(0, 8)},
        {"wrong pass phrase", encipher(R"({"playedTime":5.0})", "Other!Phrase#Save")},
        {"bad JSON", encipher(R"({"playedTime":5.0,)")},
        {"not an object", encipher(R"([1,2,3])")},
        {"list-length mismatch",
         encipher(R"({"playedTime":5.0,"inGamePersistantData":{"m_Keys":["Managers","World"],"m_Values":[]}})")},
        {"repeated data-set key",
         encipher(R"({"inGamePersistantData":{"m_Keys":["A","A"],"m_Values":[{"m_Keys":[],"m_Values":[]},)"
                  R"({"m_Keys":[],"m_Values":[]}]}})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Kept copies live in the same store, so this also removes those of the case before.
        env.Store().DeleteAll();
        env.Store().SetString(SaveManager::SaveKey, c.stored);
        env.Store().Flush();
        testsupport::LogLines log;
        SaveManager& save = StartSaveManager();
        save.Load();
        EXPECT_TRUE(log.Contains("The stored save cannot be read")) << log.All();
        // A save that cannot be read must not be taken for a first run, which would keep no copy.
        EXPECT_FALSE(log.Contains("No save file found"));
        EXPECT_FALSE(save.LoadedFromStore());
        EXPECT_EQ(save.state.playedTime, 0.0f);
        EXPECT_TRUE(save.state.inGamePersistantData.has_value());
        // Storage is opened anew, so the checks below see only what was really written out: the
        // old text as a copy and the new game in its place.
        env.Reopen();
        EXPECT_EQ(env.LastKeptCopy(), c.stored);
        EXPECT_TRUE(env.StoredSaveText().has_value());  // the new game is stored and readable
    }
}

TEST_F(SaveManagerTest, EveryDroppedValueIsKeptAsideAndNoLaterIncidentOverwritesAKeptCopy) {
    struct Case {
        const char* name;
        // Called inside the loop and not when the table is built, since each case must store its
        // value just before its own start.
        std::function<void()> store;
        bool loads; // the record itself is still read
    };
    const Case cases[] = {
        {"a member of the wrong type", [&] { env.StoreSaveText(R"({"inGamePersistantData":5,"playedTime":9.0})"); }, true},
        {"a value out of range", [&] { env.StoreSaveText(R"({"currentPlayerEXP":-5})"); }, true},
        {"a save stored as a number", [&] { env.Store().SetInt(SaveManager::SaveKey, 42); env.Store().Flush(); }, false},
        {"an unreadable text", [&] { env.Store().SetString(SaveManager::SaveKey, "not a save"); env.Store().Flush(); }, false},
    };
    std::vector<std::string> keys;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copies are keyed by date, so the hour gives each incident a key of its own.
        env.AdvanceHours(1.0);
        c.store();
        const std::vector<std::string> before = SaveManager::KeptCopyKeys();
        SaveManager& save = StartSaveManager();
        save.Load();
        EXPECT_EQ(save.LoadedFromStore(), c.loads);
        save.Save(true); // whatever was dropped is now overwritten in "save"
        env.Reopen();
        const std::vector<std::string> after = SaveManager::KeptCopyKeys();
        ASSERT_EQ(after.size(), before.size() + 1);
        // The earlier keys stand unchanged and in order, and the new one comes last.
        for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]);
        keys.push_back(after.back());
    }
    // Each copy is the stored value as it was, number included, under its own date.
    EXPECT_EQ(env.Store().GetInt(keys[2]), 42);
    EXPECT_EQ(env.Store().GetString(keys[3]), "not a save");
    // The copy is the enciphered text as stored, so it opens with the same pass phrase and shows
    // the dropped member.
    EXPECT_EQ(*SaveHelper::Decrypt(env.Store().GetString(keys[0]), SaveTestEnvironment::PassPhrase),
              R"({"inGamePersistantData":5,"playedTime":9.0})");
    EXPECT_EQ(keys[0], std::string(SaveManager::KeptCopyPrefix) + "2024-05-01 13:00:00Z");

    // Only the last few are kept; the oldest go first.
    for (int i = 0; i < 4; ++i) {
        env.AdvanceHours(1.0);
        env.Store().SetString(SaveManager::SaveKey, "again " + std::to_string(i));
        env.Store().Flush();
        StartSaveManager().Load();
    }
    const std::vector<std::string> last = SaveManager::KeptCopyKeys();
    // Eight incidents in all, four from the table and four here. The limit leaves the table's last
    // copy as the oldest, followed by "again 0" to "again 3".
    ASSERT_EQ(last.size(), SaveManager::KeptCopyLimit);
    EXPECT_EQ(last.front(), keys[3]);
    EXPECT_EQ(env.Store().GetString(last.back()), "again 3");
}

TEST_F(SaveManagerTest, OutOfRangeValuesAreClampedAndTheOriginalIsKept) {
    // Negative numbers and a text where a date belongs: each falls back to 0 on its own, and the
    // rest of the record is still read.
    const std::string text = R"({"currentPlayerEXP":-5,"ptEventIndex":-1,"playedTime":-3.0,"savedDate":"soon",)"
                             R"("firstLogInTimeToday":-9223372036854775807,"purchasedBundles":[11,77]})";
    env.StoreSaveText(text);
    const std::string stored = env.Store().GetString(SaveManager::SaveKey);
    SaveManager& save = StartSaveManager();
    save.Load();
    EXPECT_TRUE(save.LoadedFromStore());
    EXPECT_EQ(save.state.currentPlayerEXP, 0);
    EXPECT_EQ(save.state.ptEventIndex, 0);
    EXPECT_EQ(save.state.playedTime, 0.0f);
    EXPECT_EQ(save.state.savedDate, 0);
    EXPECT_TRUE(save.IsBundleConsumed(IAPInGameProductID::StarterPack));
    // Clamping loses information even though the load succeeds, so the stored text is kept exactly
    // as it was.
    EXPECT_EQ(env.LastKeptCopy(), stored);

    // Deep nesting where a list of records belongs is a wrong type, read without exhausting the stack.
    env.StoreSaveText(R"({"playedTime":3.0,"savedLevelDatas":)" + std::string(100000, '[') + std::string(100000, ']') + "}");
    SaveManager& nested = StartSaveManager();
    nested.Load();
    EXPECT_TRUE(nested.LoadedFromStore());
    EXPECT_EQ(nested.state.playedTime, 3.0f);
    EXPECT_EQ(nested.state.savedLevelDatas.size(), 1u);  // the bad element becomes a default one
}

TEST_F(SaveManagerTest, SaveTextMatchesTheHandWrittenFormat) {
    std::ifstream file(std::string(STRANDED_SOURCE_DIR) + "/tests/game/foundation/golden/SaveStateGolden.json");
    ASSERT_TRUE(file) << "golden file missing";
    std::stringstream golden;
    golden << file.rdbuf();

    // Builds the smallest scene that fills each part of the record: one data set named "Managers"
    // with two adapters, told apart by the ids 4 and 5.
    SaveManager& save = StartSaveManager();
    auto& dataObject = engine::GameObject::Create("PersistentData");
    auto& data = dataObject.AddComponent<PersistentDataManager>();
    auto& set = engine::GameObject::Create("Managers", &dataObject.GetTransform());
    auto& root = set.AddComponent<PersistentDataBehaviourRoot>();
    root.dataSetUniqueKey = "Managers";
    data.persistentDataControllers.emplace_back(&root);
    auto& storageObject = engine::GameObject::Create("Storage", &set.GetTransform());
    auto& storage = storageObject.AddComponent<CollectableStorageManager>();
    storageObject.AddComponent<CollectableStoragePDB>().id = 4;
    auto& giftsObject = engine::GameObject::Create("Gifts", &set.GetTransform());
    auto& gifts = giftsObject.AddComponent<DailyGiftsManager>();
    giftsObject.AddComponent<DailyGiftsPDB>().id = 5;

    save.Load();
    data.Initialize();
    // Values are set after Load and Initialize, so that neither can overwrite them with what a new
    // game holds.
    storage.currentRewardedIncreaseCount = 2;
    gifts.isUnlocked = true;
    gifts.lastTriggeredTime = DateTime::FromUtc(2024, 4, 30, 8).ToPacked();
    save.state.playedTime = 12.5f;
    save.state.currentPlayerEXP = 340;
    save.state.ptEventIndex = 2;
    save.state.purchasedBundles = {IAPInGameProductID::StarterPack};
    // Makes the saved date differ from the first-of-the-day time, so that mixing up the two fields
    // would show in the text.
    env.AdvanceHours(2);
    save.Save(true);
    // The whole text is compared, so member order, spacing and number format count as well as the
    // values.
    EXPECT_EQ(env.StoredSaveText(), golden.str());
}

} // namespace
