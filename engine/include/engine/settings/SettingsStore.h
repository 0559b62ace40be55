#pragma once
// The game's key-value store of strings and integers, kept in the file "settings.db" of the data directory.
//
// Every value lives in memory from Open on; Set and Delete change only memory until Flush, which writes all
// pending changes in one transaction, so the file always holds the state of some complete flush. Values set
// but not flushed are lost when the store is closed, destroyed or the process dies.
//
// A file that is not a readable store is never deleted: it is renamed "settings.db.corrupt-<n>" (n = 1, 2,
// ...; its journal moves with it), the rows that could still be read are kept, and a fresh file is started.
//
// Only one game writes a data directory at a time: the store holds a lock ("settings.lock") while open, and a
// second store on the same directory reads the values but writes nothing. A directory or file the game may not
// write (read-only, a full disk) is opened the same way, so saved progress still loads.
//
// Main thread only. The app owns one store and publishes it through SetMain; code reaches it with Main().
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class SettingsStore {
public:
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// Opens (creating when needed) `dataDirectory`/settings.db and reads every value. A store that was
    /// open is closed first, without a flush. Returns false when the directory or file cannot be read at all
    /// (the file is left alone, the store then works in memory only and Flush fails); a damaged file is set
    /// aside and counts as success. When the values can be read but not written (another game holds the
    /// directory, no permission, a full disk) it returns true read-only: see ReadOnlyReason.
    bool Open(const std::string& dataDirectory);
    bool IsOpen() const;
    /// Why nothing can be written this session ("another game is using ..."), or empty when Flush can write.
    /// Also set when Open failed.
    const std::string& ReadOnlyReason() const { return _readOnlyReason; }
    bool IsReadOnly() const { return !_readOnlyReason.empty(); }
    /// Path of the open file, or empty.
    const std::string& FilePath() const { return _filePath; }

    /// The integer under `key`; `defaultValue` when the key is missing or holds a string.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    /// The string under `key`; `defaultValue` when the key is missing or holds an integer.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    /// Whether the value under `key` is a string (a row written elsewhere may hold a number or bytes).
    bool HoldsString(const std::string& key) const;
    /// Sets `to` to a copy of the value under `from`, whatever its type (so a value the game cannot read can
    /// still be kept aside before it is replaced). False when `from` is missing.
    bool CopyValue(const std::string& from, const std::string& to);
    /// Every key that starts with `prefix`, in ascending order.
    std::vector<std::string> KeysWithPrefix(const std::string& prefix) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// Writes the pending changes in one transaction. On failure nothing is written, the error is logged,
    /// the changes stay pending for the next flush, and false is returned.
    bool Flush();
    /// Whether there are changes that Flush would write.
    bool HasPendingChanges() const { return _clearAll || !_pending.empty(); }
    /// Closes the file and forgets every value; unflushed changes are lost.
    void Close();

    /// The data directory: `optionValue` when not empty, else $XDG_DATA_HOME/stranded-squad, else
    /// ~/.local/share/stranded-squad.
    static std::string ResolveDataDirectory(const std::string& optionValue);

    /// The app's store. Before the app sets one this is an unopened store that keeps values in memory only
    /// (a warning is logged once), so early callers never crash.
    static SettingsStore& Main();
    /// Publishes the app's store (nullptr withdraws it). The store must outlive its publication.
    static void SetMain(SettingsStore* store);

private:
    // Integers and strings are what the game writes; reals, bytes and nulls are rows written by something else,
    // kept as they are so that a save stored that way is never lost.
    using Value = std::variant<std::int64_t, std::string, double, std::vector<unsigned char>, std::monostate>;
    struct Database;

    bool OpenIn(const std::string& dataDirectory);
    bool OpenFile(std::string& error, int& errorCode);
    bool OpenReadOnly(const std::string& reason);
    bool LoadRows(bool writable, std::string& error, int& errorCode);
    bool TakeLock(const std::string& dataDirectory);
    void SetAside();
    void Set(const std::string& key, Value value);

    std::map<std::string, Value> _values;
    std::set<std::string> _pending; // keys set or deleted since the last flush
    bool _clearAll = false;          // DeleteAll since the last flush: the flush empties the table first
    std::string _filePath;
    std::string _readOnlyReason;
    bool _readOnlyFlushLogged = false;
    int _lockFd = -1;
    std::unique_ptr<Database> _db;
};

} // namespace engine
