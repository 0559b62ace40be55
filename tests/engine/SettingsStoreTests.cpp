/*
 * Exercises the settings store against real files in a temporary directory: values are set,
 * flushed and read back, mostly through another store opened later on the same folder, so that the
 * disk is checked and not the first store's memory. Some cases write from a forked child; others
 * damage, move or lock away the data, or edit the table through SQLite directly. A log capture is
 * started just before a call expected to fail, and its lines show that the failure was reported.
 * Small scope objects put environment variables and folder permissions back when a test ends.
 */
#include "engine/settings/SettingsStore.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "LogCapture.h"
#include "TempDir.h"

using engine::LogLevel;
using engine::SettingsStore;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    // Runs `body` in a child process that then dies without cleaning up, as a crash would; its result is the
    // child's exit code, which must be 0.
    static void RunAndDie(const std::function<int()>& body) {
        // The child gets a copy of this process's memory, so `body` can use `dir` by reference,
        // while what it sets in a store can reach the parent through files alone.
        pid_t child = fork();
        // A failed ASSERT returns from this helper, not from the test that called it, which then
        // goes on to its own checks.
        ASSERT_GE(child, 0);
        // `_exit` keeps the child from going on into the parent's code and the remaining tests,
        // and leaves the exit handlers and stream buffers copied from the parent alone.
        if (child == 0) _exit(body());
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // False when a signal ended the child, so a crash inside `body` is not mistaken for a
        // returned code.
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);
    }

    enginetest::TempDir dir;
};

TEST_F(SettingsStoreTest, ValueSurvivesTheProcessOnlyWhenFlushed) {
    // Only the flushed value may reach the file.
    RunAndDie([&] {
        SettingsStore store;
        // An assertion failing in the child would not be counted by the parent, so steps report
        // through the exit code: 2 for a failed open, 3 for a failed flush.
        if (!store.Open(dir.Path())) return 2;
        store.SetString("save", "flushed");
        if (!store.Flush()) return 3;
        store.SetString("save", "overwritten but never flushed");
        store.SetInt("SoundOn", 0);
        return 0;
    });

    SettingsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_EQ(store.GetString("save"), "flushed");
    EXPECT_FALSE(store.HasKey("SoundOn"));
}

// About the size of a save; 150 flushes of it run the log far past the length at which it is copied back
// into the file in the background, and flushes come faster than the copy.
std::string BigValue(int round) {
    // Round 27 gives "27" and 66000 times 'b', since 27 % 26 is 1. Round 1 has the same letter,
    // and the number in front keeps the two apart.
    return std::to_string(round) + std::string(66000, static_cast<char>('a' + round % 26));
}

TEST_F(SettingsStoreTest, ManyLargeFlushesSurviveBothAProcessDeathAndAClose) {
    constexpr int kRounds = 150;
    RunAndDie([&] { // no close: the log is left as a crash leaves it
        SettingsStore store;
        if (!store.Open(dir.Path())) return 2;
        // Both keys go into one flush, so the last round must come back as a pair: 149 and the
        // text built from 149.
        for (int round = 0; round < kRounds; ++round) {
            store.SetString("save", BigValue(round));
            store.SetInt("round", round);
            if (!store.Flush()) return 3;
        }
        return 0;
    });
    {
        // This scope has to end before the log file is looked for, because the store's destruction
        // does the closing. Rounds 150 to 299 continue the child's numbering, so no value written
        // here equals an earlier one.
        SettingsStore store;
        ASSERT_TRUE(store.Open(dir.Path()));
        EXPECT_EQ(store.GetInt("round"), kRounds - 1);
        EXPECT_EQ(store.GetString("save"), BigValue(kRounds - 1));
        for (int round = kRounds; round < 2 * kRounds; ++round) {
            store.SetString("save", BigValue(round));
            ASSERT_TRUE(store.Flush());
        }
    }
    // A close folds the log back into the file and removes it.
    EXPECT_FALSE(std::filesystem::exists(dir.File("settings.db-wal")));
    SettingsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_EQ(store.GetString("save"), BigValue(2 * kRounds - 1));
}

// A save set again with a few bytes changed is updated where its row stands: the flush adds a few pages to the
// log, not the whole value; every other change (longer, shorter, another type, deleted and set again) reads back.
TEST_F(SettingsStoreTest, AValueSetAgainIsUpdatedInPlaceAndReadsBackWhateverChanged) {
    // The error-code overload makes a missing log count as 0 bytes where the other one would
    // throw.
    const auto logBytes = [&] {
        std::error_code ec;
        const auto size = std::filesystem::file_size(dir.File("settings.db-wal"), ec);
        return ec ? std::uintmax_t{0} : size;
    };
    std::string save = BigValue(1);
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(dir.Path()));
        store.SetString("save", save);
        store.SetInt("round", 1);
        ASSERT_TRUE(store.Flush());
        // Measured after the first flush, so that creating the table and writing the whole value
        // are left out. The growth allowed below is 4 * 4120 = 16480 bytes, 24 being the header of
        // a page in the log; writing all 66001 bytes again would exceed it. The subtraction is
        // unsigned, so a log that had shrunk would wrap to a huge number and fail as well.
        const auto before = logBytes();
        ASSERT_GT(before, 0u);
        save[30000] = '#';
        store.SetString("save", save);
        ASSERT_TRUE(store.Flush());
        // The value takes seventeen pages of 4 KB; one changed byte rewrites one of them (and its row's page).
        EXPECT_LE(logBytes() - before, 4u * (4096 + 24));

        // The changes build on one another through the captured string: 66001 bytes grow to 66007,
        // shrink to 65907, then keep that length with one byte altered. The check after the reopen
        // sees the end result.
        const std::vector<std::function<void()>> changes = {
            [&] { save += "longer"; },
            [&] { save.resize(save.size() - 100); },
            [&] { save[10] = '!'; },
        };
        for (const auto& change : changes) {
            change();
            store.SetString("save", save);
            ASSERT_TRUE(store.Flush());
        }
        store.SetString("round", "two");  // an int row becomes a string row
        // Deleting a key that was never stored and setting it before the same flush must leave it
        // set. The later delete and set have a flush each, so the delete reaches the file before 6
        // is set.
        store.DeleteKey("gone");
        store.SetInt("gone", 5);
        ASSERT_TRUE(store.Flush());
        store.DeleteKey("gone");
        ASSERT_TRUE(store.Flush());
        store.SetInt("gone", 6);
        ASSERT_TRUE(store.Flush());
    }
    SettingsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_EQ(store.GetString("save"), save);
    EXPECT_EQ(store.GetString("round"), "two");
    EXPECT_EQ(store.GetInt("gone"), 6);
}

// A settings table made elsewhere without the unique key still takes every flush (by replacement).
TEST_F(SettingsStoreTest, ATableWithoutAUniqueKeyIsStillWritten) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.File("settings.db").c_str(), &db), SQLITE_OK);
    // SQLite refuses an upsert whose conflict target has no unique index, so this table cannot be
    // written that way. `value` has no declared type, which keeps text and integers as they are
    // given.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE settings(key TEXT, value); INSERT INTO settings VALUES('save', 'old')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(dir.Path()));
        EXPECT_EQ(store.GetString("save"), "old");
        // One key already has a row and the next has none, so replacing and adding are both tried.
        store.SetString("save", "new");
        store.SetInt("SoundOn", 1);
        ASSERT_TRUE(store.Flush());
    }
    SettingsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_EQ(store.GetString("save"), "new");
    EXPECT_EQ(store.GetInt("SoundOn"), 1);
}

TEST_F(SettingsStoreTest, DestroyingWithoutFlushLosesTheChanges) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(dir.Path()));
        store.SetInt("VibrationOn", 0);
        // Shows that the change was registered, so its absence after the reopen comes from the
        // missing flush.
        EXPECT_TRUE(store.HasPendingChanges());
    }
    SettingsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_FALSE(store.HasKey("VibrationOn"));
    // The fallback 1 differs from the abandoned 0; reading 0 here would mean the change had
    // reached the file.
    EXPECT_EQ(store.GetInt("VibrationOn", 1), 1);
}

TEST_F(SettingsStoreTest, IntsAndStringsKeepTheirTypesAcrossReopen) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(dir.Path()));
        store.SetInt("max", INT_MAX);
        store.SetInt("min", INT_MIN);
        store.SetInt("zero", 0);
        store.SetString("digits", "5");
        store.SetString("empty", "");
        // Two sets of one key under different types before a single flush: the later one, the int
        // 7, is the one that must be stored.
        store.SetString("changes type", "text first");
        store.SetInt("changes type", 7);
        ASSERT_TRUE(store.Flush());
        EXPECT_FALSE(store.HasPendingChanges());
    }
    SettingsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    // The fallback 9 tells a stored 0 from a missing key.
    EXPECT_EQ(store.GetInt("zero", 9), 0);
    EXPECT_EQ(store.GetInt("changes type"), 7);
    // A string never reads as an int and the reverse, even when it looks like one.
    EXPECT_EQ(store.GetInt("digits", -1), -1);
    EXPECT_EQ(store.GetString("digits"), "5");
    EXPECT_EQ(store.GetString("max", "default"), "default");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetString("missing", "default"), "default");
}

TEST_F(SettingsStoreTest, KeysAndValuesWithQuotesAndSqlAreStoredVerbatim) {
    // The texts serve as keys too, so they must differ from one another. The one with a zero byte
    // is given its length, 8 + 1 + 4 = 13; without it the string would end after "embedded".
    const std::vector<std::string> texts = {
        "it's",
        "\"double\" quoted",
        "'); DROP TABLE settings; --",
        "x' OR '1'='1",
        "line\nbreak and tab\t",
        "",
        "Überlebende – 星",
        std::string("embedded\0zero", 13),
        "%s %n ? ?1 :name @p $p",
    };
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(dir.Path()));
        // A key outside the list shows whether one of the SQL fragments was run and touched the
        // rest of the table.
        store.SetString("canary", "still here");
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // The value is the next text in the list, and the last of the nine wraps round to the
            // first: "it's" is stored under the key full of placeholders.
            store.SetString(texts[i], texts[(i + 1) % texts.size()]);
        }
        ASSERT_TRUE(store.Flush());
    }
    SettingsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_EQ(store.GetString("canary"), "still here");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(store.HasKey(texts[i]));
        EXPECT_EQ(store.GetString(texts[i], "missing"), texts[(i + 1) % texts.size()]);
    }
    // Deleting through an SQL-looking key removes that key only.
    store.DeleteKey("x' OR '1'='1");
    ASSERT_TRUE(store.Flush());
    // `store` is still open on this directory, so this one is a reader that cannot write; that is
    // enough to see what the flush left in the file.
    SettingsStore reopened;
    ASSERT_TRUE(reopened.Open(dir.Path()));
    EXPECT_FALSE(reopened.HasKey("x' OR '1'='1"));
    EXPECT_TRUE(reopened.HasKey("it's"));
    EXPECT_EQ(reopened.GetString("canary"), "still here");
}

TEST_F(SettingsStoreTest, DeletesReachTheFileOnlyAtFlush) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(dir.Path()));
        store.SetString("save", "progress");
        store.SetInt("SoundOn", 1);
        store.SetInt("VibrationOn", 1);
        ASSERT_TRUE(store.Flush());
        // Reads follow a delete at once, before a flush, for one key and for the whole store
        // alike.
        store.DeleteKey("SoundOn");
        EXPECT_FALSE(store.HasKey("SoundOn"));
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("save"));
        // Not flushed: the file still has everything.
    }
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(dir.Path()));
        EXPECT_EQ(store.GetString("save"), "progress");
        EXPECT_TRUE(store.HasKey("SoundOn"));
        store.DeleteAll();
        store.SetInt("VibrationOn", 0); // set after the clear: survives it
        ASSERT_TRUE(store.Flush());
    }
    SettingsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_FALSE(store.HasKey("save"));
    EXPECT_FALSE(store.HasKey("SoundOn"));
    // 0 was set after the clear. Both a lost row and the value from the first flush would read as
    // 1.
    EXPECT_EQ(store.GetInt("VibrationOn", 1), 0);
}

TEST_F(SettingsStoreTest, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
    const std::string garbage(3000, 'x');
    // A SQLite file begins with a fixed header text, so a run of 'x' cannot be taken for a
    // database.
    dir.Write("settings.db", garbage);
    // Has to exist before `Open`, since that is the call that finds the damage and logs it.
    enginetest::LogCapture log;

    SettingsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_GE(log.Count(LogLevel::Error, "damaged"), 1);
    EXPECT_EQ(dir.Read("settings.db.corrupt-1"), garbage);
    EXPECT_FALSE(store.HasKey("save"));
    store.SetString("save", "new game");
    ASSERT_TRUE(store.Flush());
    // The store must let go of the file before the test puts another in its place; the same object
    // is then opened a second time.
    store.Close();

    // A second damaged file does not overwrite the first one kept aside.
    dir.Write("settings.db", "not a database either");
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_EQ(dir.Read("settings.db.corrupt-1"), garbage);
    EXPECT_EQ(dir.Read("settings.db.corrupt-2"), "not a database either");
    store.SetInt("SoundOn", 0);
    ASSERT_TRUE(store.Flush());

    SettingsStore reopened;
    ASSERT_TRUE(reopened.Open(dir.Path()));
    EXPECT_EQ(reopened.GetInt("SoundOn", 1), 0);
}

TEST_F(SettingsStoreTest, ReadableRowsOfAPartlyDamagedFileAreKept) {
    const int kKeys = 200;
    // For i = 27 this is 1000 times 'b' and then "27". With 200 such values the file spreads over
    // many pages, so damage to a short stretch leaves others whole.
    auto valueOf = [](int i) { return std::string(1000, static_cast<char>('a' + i % 26)) + std::to_string(i); };
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(dir.Path()));
        for (int i = 0; i < kKeys; ++i) store.SetString("key" + std::to_string(i), valueOf(i));
        ASSERT_TRUE(store.Flush());
    }
    // Read after the store's scope has ended, because until the close the rows may still be in the
    // log and not in this file.
    std::string bytes = dir.Read("settings.db");
    // Guards the loop below, which writes up to index 24095 without checking the size.
    ASSERT_GT(bytes.size(), 40000u);
    // The 4096 bytes are as long as a page but start between the page boundaries 16384 and 20480,
    // so the end of one page and most of the next are overwritten. The header at the start stays
    // whole, which makes this a different case from a file that is no database.
    for (std::size_t i = 20000; i < 24096; ++i) bytes[i] = static_cast<char>(i * 7);
    dir.Write("settings.db", bytes);

    enginetest::LogCapture log;
    SettingsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_TRUE(std::filesystem::exists(dir.File("settings.db.corrupt-1")));
    // Rows before the damaged page come back; a row inside it may come back garbled, since the file holds no
    // checksums of its contents (the save record checks itself when it is deciphered).
    int kept = 0;
    for (int i = 0; i < kKeys; ++i) kept += store.HasKey("key" + std::to_string(i)) ? 1 : 0;
    // The two bounds belong together: above 0 shows that rows were rescued, below 200 that the
    // damage really cost some.
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, kKeys);
    EXPECT_EQ(store.GetString("key0"), valueOf(0));
    // What was kept goes into the fresh file at the next flush.
    ASSERT_TRUE(store.Flush());
    SettingsStore reopened;
    ASSERT_TRUE(reopened.Open(dir.Path()));
    int reread = 0;
    for (int i = 0; i < kKeys; ++i) reread += reopened.HasKey("key" + std::to_string(i)) ? 1 : 0;
    // Compared with `kept` and not with 200, since the fresh file can hold no more than was
    // rescued.
    EXPECT_EQ(reread, kept);
}

TEST_F(SettingsStoreTest, FailedFlushLogsAndKeepsTheChangesPending) {
    // A folder inside the temporary one, so that it can be removed without taking `dir` itself
    // away.
    std::string dataDir = dir.File("data");
    SettingsStore store;
    ASSERT_TRUE(store.Open(dataDir));
    store.SetString("save", "progress");
    ASSERT_TRUE(store.Flush());
    // A changed value and a delete are both waiting when the flush fails.
    store.SetString("save", "newer progress");
    store.DeleteKey("SoundOn");
    // With the folder gone the transaction cannot be written.
    std::filesystem::remove_all(dataDir);
    enginetest::LogCapture log;
    EXPECT_FALSE(store.Flush());
    EXPECT_GE(log.Count(LogLevel::Error, "flush failed"), 1);
    EXPECT_TRUE(store.HasPendingChanges());
    // The failed flush must not roll the memory back to "progress", or the session would lose what
    // a later flush could still write.
    EXPECT_EQ(store.GetString("save"), "newer progress");
}

TEST_F(SettingsStoreTest, AFileMovedAwayWhileOpenIsNotWrittenBehindTheGamesBack) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    store.SetString("save", "progress");
    ASSERT_TRUE(store.Flush());
    // On Linux an open file stays open through a rename, so a flush through the old handle would
    // end up in elsewhere.db while settings.db no longer exists.
    std::filesystem::rename(dir.File("settings.db"), dir.File("elsewhere.db"));
    store.SetString("save", "newer progress");
    enginetest::LogCapture log;
    EXPECT_FALSE(store.Flush());
    EXPECT_GE(log.Count(LogLevel::Error, "flush failed"), 1);
    EXPECT_TRUE(store.HasPendingChanges());
}

TEST_F(SettingsStoreTest, SettingTheValueAlreadyStoredChangesNothing) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    store.SetInt("SoundOn", 1);
    store.SetString("save", "progress");
    ASSERT_TRUE(store.Flush());
    store.SetInt("SoundOn", 1);
    store.SetString("save", "progress");
    // Both keys were set again to the values just flushed, and that must not count as a change.
    EXPECT_FALSE(store.HasPendingChanges());
    // Equal text under another type is a change, and so is a value set again after a clear.
    store.SetString("SoundOn", "1");
    EXPECT_TRUE(store.HasPendingChanges());
    ASSERT_TRUE(store.Flush());
    store.DeleteAll();
    // Equal to what the file still holds at this moment. If it were dropped as no change, the
    // clear would take "save" away at the flush.
    store.SetString("save", "progress");
    ASSERT_TRUE(store.Flush());
    SettingsStore reopened;
    ASSERT_TRUE(reopened.Open(dir.Path()));
    EXPECT_EQ(reopened.GetString("save"), "progress");
    EXPECT_FALSE(reopened.HasKey("SoundOn"));
}

TEST_F(SettingsStoreTest, UnopenedStoreWorksInMemoryAndRefusesToFlush) {
    SettingsStore store;
    store.SetInt("SoundOn", 0);
    EXPECT_EQ(store.GetInt("SoundOn", 1), 0);
    enginetest::LogCapture log;
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(log.Count(LogLevel::Error, "not open"), 1);
}

TEST(SettingsStoreMain, IsTheStoreTheAppPublished) {
    // Withdraws a store that may have been published earlier in this process, so the result does
    // not depend on the order of the tests.
    SettingsStore::SetMain(nullptr);
    // With nothing published `Main` still returns a usable store. Its address is kept to show at
    // the end that the same one comes back.
    SettingsStore& early = SettingsStore::Main();
    early.SetInt("early", 1); // no crash before the app sets its store
    {
        SettingsStore appStore;
        SettingsStore::SetMain(&appStore);
        EXPECT_EQ(&SettingsStore::Main(), &appStore);
    }
    // A destroyed store withdraws itself.
    EXPECT_EQ(&SettingsStore::Main(), &early);
}

// Sets or unsets one environment variable for a scope and puts the former state back afterwards.
// The name is kept as a pointer and read again in the destructor, so it must outlive the object,
// as the literals used here do.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // Copied into a string before the variable is changed, because `setenv` and `unsetenv` may
        // invalidate the pointer that `getenv` returned.
        if (const char* old = std::getenv(name)) _old = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }

private:
    const char* _name;
    // Without a value when the variable was not set at all; the destructor then unsets it and does
    // not set it to an empty text.
    std::optional<std::string> _old;
};

TEST(SettingsStoreDataDirectory, OptionThenXdgThenHome) {
    // Stays set through the three blocks, so the first shows that an option and an XDG path both
    // come before the home folder.
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(SettingsStore::ResolveDataDirectory("/custom/dir"), "/custom/dir");
        EXPECT_EQ(SettingsStore::ResolveDataDirectory(""), "/xdg/data/stranded-squad");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(SettingsStore::ResolveDataDirectory(""), "/home/player/.local/share/stranded-squad");
    }
    {
        // The XDG rules ask for absolute paths, so a relative one is treated as if it were unset
        // and the home folder decides.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        EXPECT_EQ(SettingsStore::ResolveDataDirectory(""), "/home/player/.local/share/stranded-squad");
    }
}

} // namespace

namespace {

// Makes a folder unwritable for this process: by its mode for a normal user, by the immutable attribute for
// root (whom modes do not stop). False when neither takes hold here.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::string path) : _path(std::move(path)) {
        if (geteuid() != 0) {
            // 0555 takes away writing but still lets the folder be listed and entered, so the
            // files in it can be read.
            _held = chmod(_path.c_str(), 0555) == 0;
        } else {
            _held = std::system(("chattr +i '" + _path + "' 2>/dev/null").c_str()) == 0;
            // Remembers which of the two ways was used, since `Release` has to undo that same one.
            _immutable = _held;
        }
        if (_held) {
            // A call that reports success may still not stop writes, so creating a file is tried.
            // If that works, the probe is deleted and the folder released, which leaves `Held`
            // false.
            const std::string probe = _path + "/probe";
            int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT, 0644);
            if (fd >= 0) {
                ::close(fd);
                ::unlink(probe.c_str());
                Release();
            }
        }
    }
    ~ReadOnlyFolder() { Release(); }
    bool Held() const { return _held; }
    // May be called more than once: a test releases early and the destructor then finds `_held`
    // false. A folder closed by its mode gets 0755, whatever it had before.
    void Release() {
        if (!_held) return;
        if (_immutable) std::system(("chattr -i '" + _path + "'").c_str());
        else chmod(_path.c_str(), 0755);
        _held = false;
    }

private:
    std::string _path;
    bool _held = false;
    bool _immutable = false;
};

TEST_F(SettingsStoreTest, DataDirectoriesTheSystemRefusesGiveAnUnsavedSessionNotACrash) {
    namespace fs = std::filesystem;
    // The two links point at each other, so resolving a path through either ends in a system
    // error. A link may be made before its target exists.
    fs::create_directory_symlink(dir.File("loop-b"), dir.File("loop-a"));
    fs::create_directory_symlink(dir.File("loop-a"), dir.File("loop-b"));
    fs::create_directories(dir.File("closed"));
    chmod(dir.File("closed").c_str(), 0);
    // The name of 300 characters is longer than the 255 bytes that common Linux file systems allow
    // for one path component.
    struct Case {
        const char* name;
        std::string dataDir;
        bool needsUser; // root enters every folder
    } cases[] = {
        {"name too long", dir.File(std::string(300, 'n') + "/data"), false},
        {"symlink loop", dir.File("loop-a/data"), false},
        {"folder that cannot be entered", dir.File("closed/data"), true},
    };
    for (const Case& c : cases) {
        if (c.needsUser && geteuid() == 0) continue;
        SCOPED_TRACE(c.name);
        enginetest::LogCapture log;
        SettingsStore store;
        // `Open` reports false here because nothing could be loaded, unlike a folder that can be
        // read but not written, where it returns true.
        EXPECT_FALSE(store.Open(c.dataDir));
        EXPECT_TRUE(store.IsReadOnly());
        EXPECT_GE(log.Count(LogLevel::Error, "Settings store"), 1);
        store.SetString("save", "progress"); // the session goes on in memory
        EXPECT_EQ(store.GetString("save"), "progress");
        EXPECT_FALSE(store.Flush());
    }
    // A normal user cannot list a folder of mode 0, which a recursive removal needs. The loop uses
    // EXPECT and not ASSERT, so this line is reached after a failed case too.
    chmod(dir.File("closed").c_str(), 0755);
}

TEST_F(SettingsStoreTest, AReadOnlyDataDirectoryStillLoadsWhatIsStored) {
    const std::string dataDir = dir.File("data");
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(dataDir));
        store.SetString("save", "progress");
        ASSERT_TRUE(store.Flush());
    }
    // Made after the writing store is gone and declared before the reading one, so on an early
    // return the reader is destroyed first and the folder is released after it.
    ReadOnlyFolder readOnly(dataDir);
    if (!readOnly.Held()) GTEST_SKIP() << "no way to make a folder read-only here";
    enginetest::LogCapture log;
    SettingsStore store;
    ASSERT_TRUE(store.Open(dataDir));
    EXPECT_TRUE(store.IsReadOnly());
    EXPECT_EQ(store.GetString("save"), "progress");
    store.SetString("save", "newer");
    EXPECT_FALSE(store.Flush());
    EXPECT_GE(log.Count(LogLevel::Error, "nothing can be written this session"), 1);
    store.Close();
    readOnly.Release();
    SettingsStore reopened;
    ASSERT_TRUE(reopened.Open(dataDir));
    // Still the first value: neither the refused flush nor the close wrote "newer".
    EXPECT_EQ(reopened.GetString("save"), "progress");
}

TEST_F(SettingsStoreTest, ASecondStoreOnOneDirectoryReadsButNeverWrites) {
    SettingsStore first;
    ASSERT_TRUE(first.Open(dir.Path()));
    EXPECT_FALSE(first.IsReadOnly());
    first.SetString("save", "first game");
    ASSERT_TRUE(first.Flush());

    SettingsStore second;
    // Opening succeeds although `first` holds the directory; the refusal shows in `IsReadOnly` and
    // at the flush, and reading works.
    ASSERT_TRUE(second.Open(dir.Path()));
    EXPECT_TRUE(second.IsReadOnly());
    EXPECT_NE(second.ReadOnlyReason().find("another game"), std::string::npos) << second.ReadOnlyReason();
    EXPECT_EQ(second.GetString("save"), "first game");
    second.SetString("save", "second game");
    EXPECT_FALSE(second.Flush());

    // The refused flush of the second store must not disturb the first, which goes on writing.
    first.SetString("save", "first game, later");
    ASSERT_TRUE(first.Flush());
    first.Close();
    second.Close();
    SettingsStore next;
    ASSERT_TRUE(next.Open(dir.Path()));
    EXPECT_FALSE(next.IsReadOnly()); // the lock went with the first store
    // "second game" was still pending when its store closed, and must not have been written then.
    EXPECT_EQ(next.GetString("save"), "first game, later");
}

TEST_F(SettingsStoreTest, RowsOfOtherTypesAreKeptAndCanBeCopiedAsideBeforeTheyAreReplaced) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(dir.Path()));
        store.SetString("other", "text");
        ASSERT_TRUE(store.Flush());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.File("settings.db").c_str(), &db), SQLITE_OK);
    // Inserted through SQLite because `SetInt` and `SetString` cannot produce a blob, a real or a
    // null. The blob begins with a zero byte, so handling it as zero-ended text would lose it.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO settings VALUES('save', x'00FF10'), ('real', 2.5), ('none', NULL)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    SettingsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    for (const char* key : {"save", "real", "none"}) {
        // The three rows count as present yet give the fallback when read as a string, so a caller
        // needs `HoldsString` to tell a foreign type from a missing key.
        EXPECT_TRUE(store.HasKey(key)) << key;
        EXPECT_FALSE(store.HoldsString(key)) << key;
        EXPECT_EQ(store.GetString(key, "default"), "default");
    }
    EXPECT_TRUE(store.HoldsString("other"));
    // Has to come before the `SetString` below, which replaces the blob; afterwards there would be
    // nothing left to copy.
    EXPECT_TRUE(store.CopyValue("save", "save.kept"));
    EXPECT_FALSE(store.CopyValue("missing", "elsewhere"));
    store.SetString("save", "new game");
    ASSERT_TRUE(store.Flush());
    store.Close();

    ASSERT_EQ(sqlite3_open(dir.File("settings.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* row = nullptr;
    // Type and bytes are read through SQLite because `GetString` returns the fallback for a blob.
    // They must match what was inserted: "blob" and 00FF10.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT typeof(value), hex(value) FROM settings WHERE key = 'save.kept'", -1, &row,
                                 nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)), "blob");
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(row, 1)), "00FF10");
    // The text pointers from `sqlite3_column_text` end with the statement, so the comparisons come
    // first; `row` is then free for the next query.
    sqlite3_finalize(row);
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT typeof(value) FROM settings WHERE key = 'real'", -1, &row, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)), "real"); // untouched rows stay as they were
    sqlite3_finalize(row);
    sqlite3_close(db);
    SettingsStore reopened;
    ASSERT_TRUE(reopened.Open(dir.Path()));
    // The prefix matches the key equal to it as well as the longer one, "real", "none" and "other"
    // stay out, and the vector comparison also fixes the order.
    EXPECT_EQ(reopened.KeysWithPrefix("save"), (std::vector<std::string>{"save", "save.kept"}));
}

} // namespace
