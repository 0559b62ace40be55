#include "engine/settings/SettingsStore.h"

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <mutex>
#include <pwd.h>
#include <system_error>
#include <thread>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <sqlite3.h>

#include "engine/log/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "settings.db";
constexpr const char* kLockFileName = "settings.lock";
constexpr int kMaxSetAsideCopies = 1000;

SettingsStore* gMain = nullptr;

// One prepared statement, finalised on every path out.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { _code = sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr); }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return _code == SQLITE_OK; }
    int Code() const { return _code; }
    sqlite3_stmt* Get() const { return _statement; }

private:
    sqlite3_stmt* _statement = nullptr;
    int _code = SQLITE_OK;
};

// Codes that mean "this file is not a store we can read", as opposed to "we cannot use it right now"
// (locked, no permission, disk full), where the file must be left exactly where it is.
bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR ||
           primary == SQLITE_FORMAT || primary == SQLITE_MISMATCH;
}

std::string Describe(sqlite3* db, int code) {
    std::string text = sqlite3_errstr(code);
    if (db != nullptr && sqlite3_errcode(db) == code) {
        std::string detail = sqlite3_errmsg(db);
        if (detail != text) text += " (" + detail + ")";
    }
    return text;
}

// A file path as the path part of an SQLite URI.
std::string UriPath(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
    return ".";
}

// Copies the write-ahead log back into the file (a checkpoint) on a thread of its own once the log has grown
// long. The copy syncs the disk twice, which takes several milliseconds to tens of them: never inside a flush,
// which would stall the frame that saves. The thread has its own connection, which SQLite lets copy while the
// store's connection goes on writing. The log starts over at the first flush after a copy has caught up with
// it, so the thread copies again as long as flushes came in during its copy; a burst of back-to-back flushes
// only makes the log longer for a while. Should the thread not start, the copy runs inside the flush as SQLite
// itself would have.
class LogCopier {
public:
    explicit LogCopier(sqlite3* store, std::string path) : _store(store), _path(std::move(path)), _owner(getpid()) {}
    ~LogCopier() {
        if (!_thread.joinable()) return;
        if (getpid() != _owner) {
            _thread.detach(); // a copy of the store in a forked child: the thread exists only in the parent
            return;
        }
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _wake.notify_one();
        _thread.join(); // a copy under way is finished first
    }
    LogCopier(const LogCopier&) = delete;
    LogCopier& operator=(const LogCopier&) = delete;

    // SQLite calls this after every commit in log mode with the length of the log in pages.
    static int AfterCommit(void* self, sqlite3*, const char*, int pages) {
        if (pages >= kPagesBeforeCopy) static_cast<LogCopier*>(self)->Request();
        return SQLITE_OK;
    }

private:
    static constexpr int kPagesBeforeCopy = 1000; // SQLite's own default: about 4 MB, some fifty saves
    // Copies in a row while the log keeps growing under the copy, before the thread waits for the next long
    // commit; it bounds the work a stream of flushes that never pauses can cause.
    static constexpr int kMaxCopiesInARow = 64;

    void CopyHere() { sqlite3_wal_checkpoint_v2(_store, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr); }

    void Request() {
        if (!_thread.joinable()) {
            try {
                _thread = std::thread([this] { Run(); });
            } catch (const std::exception&) {
                CopyHere(); // no thread to be had: copy here, as SQLite itself would have
                return;
            }
        }
        {
            std::lock_guard lock(_mutex);
            _requested = true;
        }
        _wake.notify_one();
    }

    void Run() {
        sqlite3* connection = nullptr;
        for (;;) {
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [&] { return _stop || _requested; });
                if (_stop) break;
                _requested = false;
            }
            // A failed copy (the file busy, moved or gone) is simply tried again after the next long commit;
            // the log only grows meanwhile, and a flush into a moved file fails on its own.
            if (connection == nullptr) {
                // A fresh connection knows the file is in log mode only once it has read it.
                if (sqlite3_open_v2(_path.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
                    sqlite3_exec(connection, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
                    sqlite3_close(connection);
                    connection = nullptr;
                    continue;
                }
            }
            // Copied up to where the log stood when the copy began; the flushes that came meanwhile are
            // copied next, until one copy finds nothing new (the next flush then starts the log over).
            // A log found short has started over already.
            int seenPages = -1;
            for (int copies = 0; copies < kMaxCopiesInARow; ++copies) {
                int logPages = -1, copiedPages = -1;
                if (sqlite3_wal_checkpoint_v2(connection, "main", SQLITE_CHECKPOINT_PASSIVE, &logPages,
                                              &copiedPages) != SQLITE_OK)
                    break;
                const bool caughtUp = logPages == copiedPages && logPages == seenPages;
                if (caughtUp || logPages < kPagesBeforeCopy) break;
                seenPages = logPages;
                std::lock_guard lock(_mutex);
                if (_stop) break;
            }
        }
        sqlite3_close(connection);
    }

    sqlite3* const _store;
    const std::string _path;
    const pid_t _owner;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _requested = false;
    bool _stop = false;
    std::thread _thread; // started at the first request
};

} // namespace

struct SettingsStore::Database {
    sqlite3* handle = nullptr;
    // Prepared at the first flush and kept: every save flushes.
    std::unique_ptr<Statement> upsert;
    std::unique_ptr<Statement> remove;
    std::unique_ptr<LogCopier> copier; // in log mode only
    ~Database() {
        copier.reset(); // its connection closes first, so that ours, the last, folds the log back and removes it
        upsert.reset(); // statements must be finalised before the handle closes
        remove.reset();
        sqlite3_close(handle);
    }
};

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() {
    if (gMain == this) gMain = nullptr;
    Close();
}

bool SettingsStore::Open(const std::string& dataDirectory) {
    Close();
    try {
        return OpenIn(dataDirectory);
    } catch (const std::exception& e) {
        // A path the system refuses (too long, a loop of links, a folder we may not enter) must not end the game.
        Log::Error("Settings store: cannot use the data directory " + dataDirectory + ": " + e.what() +
                   "; settings stay in memory");
        _db.reset();
        _values.clear();
        _pending.clear();
        _readOnlyReason = "the data directory cannot be used";
        return false;
    }
}

bool SettingsStore::OpenIn(const std::string& dataDirectory) {
    std::error_code ec;
    fs::create_directories(dataDirectory, ec);
    if (ec) {
        std::error_code statError;
        if (!fs::is_directory(dataDirectory, statError)) {
            Log::Error("Settings store: cannot create the data directory " + dataDirectory + ": " + ec.message() +
                       "; settings stay in memory");
            _readOnlyReason = "the data directory " + dataDirectory + " cannot be used (" + ec.message() + ")";
            return false;
        }
    }
    _filePath = (fs::path(dataDirectory) / kFileName).string();

    // Two games writing one file would each overwrite the other's progress; the second one only reads.
    if (!TakeLock(dataDirectory)) return OpenReadOnly("another game is using the data directory " + dataDirectory);

    std::string error;
    int code = SQLITE_OK;
    if (OpenFile(error, code) && LoadRows(true, error, code)) {
        if (sqlite3_db_readonly(_db->handle, "main") == 1) _readOnlyReason = _filePath + " is read-only";
        return true;
    }

    if (!IsDamage(code)) {
        // Not writable here (no permission, a full disk): what is stored still loads, and nothing is written.
        Log::Warning("Settings store: cannot open " + _filePath + " for writing: " + error);
        _db.reset();
        return OpenReadOnly(_filePath + " cannot be written (" + error + ")");
    }
    Log::Error("Settings store: " + _filePath + " is damaged: " + error);
    _db.reset();
    SetAside();
    // Whatever could be read before the damage showed stays, and goes into the fresh file at the next flush.
    for (const auto& [key, value] : _values) _pending.insert(key);
    if (!_values.empty()) {
        Log::Warning("Settings store: kept " + std::to_string(_values.size()) + " values read from the damaged file");
    }
    if (OpenFile(error, code) && LoadRows(true, error, code)) return true;
    Log::Error("Settings store: cannot start a fresh " + _filePath + ": " + error + "; settings stay in memory");
    _db.reset();
    _readOnlyReason = "a fresh " + _filePath + " cannot be started";
    return false;
}

bool SettingsStore::TakeLock(const std::string& dataDirectory) {
    const std::string path = (fs::path(dataDirectory) / kLockFileName).string();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // No lock file in a folder we cannot write: the store ends up read-only there anyway.
    if (fd < 0) return true;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error != EWOULDBLOCK; // a file system without locks: go on as before
    }
    _lockFd = fd;
    return true;
}

bool SettingsStore::OpenReadOnly(const std::string& reason) {
    _readOnlyReason = reason;
    _values.clear();
    _pending.clear();
    std::error_code ec;
    if (!fs::exists(_filePath, ec)) {
        Log::Warning("Settings store: nothing is stored in " + _filePath + " and nothing can be written: " + reason);
        return true;
    }
    std::string error;
    // Read as any reader would; where even that needs to write (the log's index in a read-only folder), read
    // the file alone as it stands.
    for (const char* query : {"?mode=ro", "?immutable=1"}) {
        _db = std::make_unique<Database>();
        const std::string uri = "file:" + UriPath(_filePath) + query;
        int code = sqlite3_open_v2(uri.c_str(), &_db->handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (code == SQLITE_OK) {
            sqlite3_busy_timeout(_db->handle, 2000);
            if (LoadRows(false, error, code)) {
                Log::Warning("Settings store: read " + std::to_string(_values.size()) + " values from " + _filePath +
                             "; nothing is written this session: " + reason);
                return true;
            }
        } else {
            error = Describe(_db->handle, code);
        }
        _values.clear();
        _db.reset();
    }
    Log::Error("Settings store: cannot read " + _filePath + ": " + error + "; settings stay in memory");
    return false;
}

bool SettingsStore::OpenFile(std::string& error, int& errorCode) {
    _db = std::make_unique<Database>();
    int code = sqlite3_open_v2(_filePath.c_str(), &_db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        errorCode = code;
        error = Describe(_db->handle, code);
        return false;
    }
    sqlite3_busy_timeout(_db->handle, 2000);
    return true;
}

bool SettingsStore::LoadRows(bool writable, std::string& error, int& errorCode) {
    sqlite3* db = _db ? _db->handle : nullptr;
    auto fail = [&](int code) {
        errorCode = code;
        error = Describe(db, code);
        return false;
    };
    if (db == nullptr) return fail(SQLITE_CANTOPEN);

    // Write-ahead logging keeps every flush one atomic commit, as the rollback journal did, but appends it to
    // settings.db-wal instead of syncing the journal and the file each time; with synchronous=NORMAL the
    // disk is synced only when the log is copied back. A process crash loses nothing that was flushed; a power
    // cut may take the file back to an earlier complete flush, never to a torn one. Where the log cannot be
    // used (a file system without shared memory) the file stays in its old mode, fully synced.
    int code = SQLITE_OK;
    if (writable) {
        Statement journal(db, "PRAGMA journal_mode=WAL");
        code = journal.Ok() ? sqlite3_step(journal.Get()) : journal.Code();
        if (code != SQLITE_ROW && IsDamage(code)) return fail(code);
        const auto* mode = code == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(journal.Get(), 0))
                                              : nullptr;
        if (mode != nullptr && std::string_view(mode) == "wal") {
            code = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
            if (code != SQLITE_OK) return fail(code);
            // Takes the place of SQLite's own copy after a commit, where SQLite may be used from two threads.
            if (sqlite3_threadsafe() != 0) {
                _db->copier = std::make_unique<LogCopier>(db, _filePath);
                sqlite3_wal_hook(db, &LogCopier::AfterCommit, _db->copier.get());
            }
        }
    }

    if (writable) {
        code = sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value)", nullptr, nullptr,
                            nullptr);
        if (code != SQLITE_OK) return fail(code);
    }

    Statement select(db, "SELECT key, value FROM settings");
    // Read-only, a file without the table has simply never stored anything.
    if (!select.Ok() && !writable && (select.Code() & 0xff) == SQLITE_ERROR &&
        std::string_view(sqlite3_errmsg(db)).starts_with("no such table"))
        return true;
    if (!select.Ok()) return fail(select.Code());
    int skipped = 0;
    while ((code = sqlite3_step(select.Get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.Get();
        if (sqlite3_column_type(row, 0) == SQLITE_NULL) {
            ++skipped;
            continue;
        }
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
        switch (sqlite3_column_type(row, 1)) {
        case SQLITE_INTEGER:
            _values[key] = static_cast<std::int64_t>(sqlite3_column_int64(row, 1));
            break;
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
            _values[key] = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
            break;
        }
        case SQLITE_FLOAT: _values[key] = sqlite3_column_double(row, 1); break;
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(row, 1));
            const int size = sqlite3_column_bytes(row, 1);
            _values[key] = std::vector<unsigned char>(bytes, bytes + (bytes != nullptr ? size : 0));
            break;
        }
        default: _values[key] = std::monostate{}; break;
        }
    }
    if (code != SQLITE_DONE) return fail(code);
    if (skipped > 0) Log::Warning("Settings store: ignored " + std::to_string(skipped) + " rows without a key");

    // Damage in pages the select did not need (indexes, free lists) shows only here.
    Statement check(db, "PRAGMA quick_check");
    if (!check.Ok()) return fail(check.Code());
    code = sqlite3_step(check.Get());
    if (code != SQLITE_ROW) return fail(code == SQLITE_DONE ? SQLITE_CORRUPT : code);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
    if (verdict == nullptr || std::string_view(verdict) != "ok") {
        errorCode = SQLITE_CORRUPT;
        error = std::string("integrity check: ") + (verdict ? verdict : "no answer");
        return false;
    }
    return true;
}

void SettingsStore::SetAside() {
    static constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};
    std::error_code ec;
    auto taken = [&ec](const std::string& target) {
        if (fs::exists(target, ec)) return true;
        for (const char* suffix : kCompanions) {
            if (fs::exists(target + suffix, ec)) return true;
        }
        return false;
    };
    for (int n = 1; n <= kMaxSetAsideCopies; ++n) {
        std::string target = _filePath + ".corrupt-" + std::to_string(n);
        if (taken(target)) continue;
        fs::rename(_filePath, target, ec);
        if (ec) break;
        // A journal or log left beside the fresh file would be replayed into it: it belongs to the damaged one.
        for (const char* suffix : kCompanions) {
            if (fs::exists(_filePath + suffix, ec)) fs::rename(_filePath + suffix, target + suffix, ec);
        }
        Log::Error("Settings store: kept the damaged file as " + target + " and started a fresh store");
        return;
    }
    // Never delete what may still hold the player's progress; the fresh open below then fails on it too.
    Log::Error("Settings store: could not set the damaged file aside" + (ec ? ": " + ec.message() : std::string()));
}

bool SettingsStore::IsOpen() const { return _db != nullptr; }

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    const auto* number = std::get_if<std::int64_t>(&found->second);
    if (number == nullptr || !std::in_range<int>(*number)) return defaultValue;
    return static_cast<int>(*number);
}

void SettingsStore::SetInt(const std::string& key, int value) { Set(key, static_cast<std::int64_t>(value)); }

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    const auto* text = std::get_if<std::string>(&found->second);
    return text != nullptr ? *text : defaultValue;
}

void SettingsStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void SettingsStore::Set(const std::string& key, Value value) {
    auto [entry, added] = _values.try_emplace(key, std::move(value));
    if (!added) {
        // The same value again: the file already holds it (or will, with the pending write).
        if (entry->second == value) return;
        entry->second = std::move(value);
    }
    _pending.insert(key);
}

bool SettingsStore::HasKey(const std::string& key) const { return _values.count(key) != 0; }

bool SettingsStore::HoldsString(const std::string& key) const {
    auto found = _values.find(key);
    return found != _values.end() && std::holds_alternative<std::string>(found->second);
}

bool SettingsStore::CopyValue(const std::string& from, const std::string& to) {
    auto found = _values.find(from);
    if (found == _values.end()) return false;
    Value copy = found->second;
    Set(to, std::move(copy));
    return true;
}

std::vector<std::string> SettingsStore::KeysWithPrefix(const std::string& prefix) const {
    std::vector<std::string> keys;
    for (auto it = _values.lower_bound(prefix); it != _values.end() && it->first.starts_with(prefix); ++it)
        keys.push_back(it->first);
    return keys;
}

void SettingsStore::DeleteKey(const std::string& key) {
    _values.erase(key);
    _pending.insert(key); // also when memory lacks it: the row goes, whatever the file holds
}

void SettingsStore::DeleteAll() {
    _values.clear();
    _pending.clear();
    _clearAll = true;
}

bool SettingsStore::Flush() {
    if (!HasPendingChanges()) return true;
    if (IsReadOnly()) {
        if (!_readOnlyFlushLogged) {
            Log::Error("Settings store: nothing can be written this session: " + _readOnlyReason);
            _readOnlyFlushLogged = true;
        }
        return false;
    }
    if (!_db) {
        Log::Error("Settings store: not open, cannot write " + std::to_string(_pending.size()) + " changed settings");
        return false;
    }
    sqlite3* db = _db->handle;
    int code = SQLITE_OK;
    std::string failedStep;
    std::string reason;
    auto run = [&](const char* sql, const char* step) {
        code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) failedStep = step;
        return code == SQLITE_OK;
    };

    auto prepare = [&](std::unique_ptr<Statement>& statement, const char* sql) {
        if (!statement) {
            statement = std::make_unique<Statement>(db, sql);
            if (!statement->Ok()) {
                code = statement->Code();
                statement.reset();
            }
        }
        if (!statement) failedStep = "prepare";
        return statement != nullptr;
    };

    // The log stays open between flushes, so a file deleted or moved away under us would still take every
    // write and lose it at close; the rollback journal caught that by failing to be created.
    auto inPlace = [&] {
        int moved = 0;
        if (sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || moved == 0) return true;
        code = SQLITE_READONLY_DBMOVED;
        failedStep = "begin";
        reason = "the file was deleted or moved while open";
        return false;
    };

    // A value set again updates its row where it stands: a save of the same length then rewrites only the
    // pages whose bytes changed (a few of the save's eighteen, where the game's state changed), so a flush
    // writes a few pages to the log instead of the whole save. A table made elsewhere without the unique key
    // cannot take that form; it is written by replacement, as before.
    auto prepareUpsert = [&] {
        if (_db->upsert) return true;
        auto update = std::make_unique<Statement>(
            db, "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        if (update->Ok()) {
            _db->upsert = std::move(update);
            return true;
        }
        return prepare(_db->upsert, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)");
    };

    bool ok = inPlace() && prepareUpsert() && prepare(_db->remove, "DELETE FROM settings WHERE key = ?1") &&
              run("BEGIN IMMEDIATE", "begin");
    if (ok && _clearAll) ok = run("DELETE FROM settings", "clear");
    for (auto key = _pending.begin(); ok && key != _pending.end(); ++key) {
        auto found = _values.find(*key);
        sqlite3_stmt* statement = found != _values.end() ? _db->upsert->Get() : _db->remove->Get();
        // The texts are bound without a copy: they stay unchanged until the step below returns.
        sqlite3_bind_text(statement, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
        if (found != _values.end()) {
            if (const auto* number = std::get_if<std::int64_t>(&found->second)) {
                sqlite3_bind_int64(statement, 2, *number);
            } else if (const auto* text = std::get_if<std::string>(&found->second)) {
                sqlite3_bind_text(statement, 2, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
            } else if (const auto* real = std::get_if<double>(&found->second)) {
                sqlite3_bind_double(statement, 2, *real);
            } else if (const auto* bytes = std::get_if<std::vector<unsigned char>>(&found->second)) {
                sqlite3_bind_blob(statement, 2, bytes->data(), static_cast<int>(bytes->size()), SQLITE_STATIC);
            } else {
                sqlite3_bind_null(statement, 2);
            }
        }
        code = sqlite3_step(statement);
        if (code != SQLITE_DONE) {
            failedStep = "write";
            reason = Describe(db, code); // before the reset below, which changes the connection's message
            ok = false;
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    if (ok) ok = run("COMMIT", "commit");
    if (!ok) {
        if (reason.empty()) reason = Describe(db, code);
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        Log::Error("Settings store: flush failed at " + failedStep + ": " + reason + "; " +
                   std::to_string(_pending.size()) + " changes kept for the next flush");
        return false;
    }
    _pending.clear();
    _clearAll = false;
    return true;
}

void SettingsStore::Close() {
    _db.reset();
    if (_lockFd >= 0) ::close(_lockFd); // after the file's own connection is closed
    _lockFd = -1;
    _readOnlyReason.clear();
    _readOnlyFlushLogged = false;
    _values.clear();
    _pending.clear();
    _clearAll = false;
    _filePath.clear();
}

std::string SettingsStore::ResolveDataDirectory(const std::string& optionValue) {
    if (!optionValue.empty()) return optionValue;
    // Relative XDG paths are invalid by the XDG rules and are ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return (fs::path(xdg) / "stranded-squad").string();
    }
    return (fs::path(HomeDirectory()) / ".local" / "share" / "stranded-squad").string();
}

SettingsStore& SettingsStore::Main() {
    if (gMain != nullptr) return *gMain;
    static SettingsStore fallback;
    static bool warned = false;
    if (!warned) {
        warned = true;
        Log::Warning("Settings store used before the app opened one; values stay in memory");
    }
    return fallback;
}

void SettingsStore::SetMain(SettingsStore* store) { gMain = store; }

} // namespace engine
