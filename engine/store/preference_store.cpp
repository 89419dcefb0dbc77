/*
 * Keeps typed preferences in a map or in an SQLite table, and passes the static PlayerPrefs calls
 * to whichever store is current. Both stores use the same size and NaN checks, so they answer
 * alike. The SQLite store connects by opening the file, checking its contents and then preparing
 * its statements; if that fails, an existing file is moved aside and the connection tried once
 * more. After that the calls share one connection and one set of statements without a lock, so a
 * store must not be used from two threads at once.
 */
#include "engine/store/preference_store.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <string>
#include <system_error>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// The limit is the largest 32-bit int, so the casts to int in the binds below keep the size intact
// once this has passed.
bool Fits(std::string_view text) {
    return text.size() <= kMaxPreferenceBytes;
}

// Whether a write may go ahead; a refusal names the sizes, never the text itself.
bool Storable(std::string_view key, std::string_view value = {}) {
    // With the default empty value this checks the key alone, as the int and float setters need.
    if (Fits(key) && Fits(value)) return true;
    Log::ErrorFormat("A preference was not written: its key of {0} bytes or value of {1} bytes is over {2}",
                     key.size(), value.size(), kMaxPreferenceBytes);
    return false;
}

// Both stores call this, so a value reads back the same whichever is in use.
float StorableFloat(float value) {
    return std::isnan(value) ? 0.0f : value;
}
}  // namespace

void MemoryPreferenceStore::SetInt(std::string_view key, int value) {
    // Assigning replaces the variant whole, so a key that held a string now holds only the int.
    if (Storable(key)) values_[std::string(key)] = value;
}
void MemoryPreferenceStore::SetFloat(std::string_view key, float value) {
    if (Storable(key)) values_[std::string(key)] = StorableFloat(value);
}
void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (Storable(key, value)) values_[std::string(key)] = std::string(value);
}

namespace {
// A key of another type gives the same empty result as a missing one. The map's transparent
// comparison lets find take the view without building a string.
template <class T, class Map>
std::optional<T> FindTyped(const Map& values, std::string_view key) {
    if (!Fits(key)) return std::nullopt;
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    if (const T* typed = std::get_if<T>(&it->second)) return *typed;
    return std::nullopt;
}
}  // namespace

std::optional<int> MemoryPreferenceStore::FindInt(std::string_view key) const {
    return FindTyped<int>(values_, key);
}
std::optional<float> MemoryPreferenceStore::FindFloat(std::string_view key) const {
    return FindTyped<float>(values_, key);
}
std::optional<std::string> MemoryPreferenceStore::FindString(std::string_view key) const {
    return FindTyped<std::string>(values_, key);
}
bool MemoryPreferenceStore::HasKey(std::string_view key) const {
    // The type plays no part: a key stored as a string exists here although FindInt finds nothing.
    return Fits(key) && values_.find(key) != values_.end();
}
void MemoryPreferenceStore::DeleteKey(std::string_view key) {
    if (!Fits(key)) return;
    auto it = values_.find(key);
    // Erased by iterator, since erasing by a string_view key is not available before C++23.
    if (it != values_.end()) values_.erase(it);
}
void MemoryPreferenceStore::DeleteAll() {
    values_.clear();
}

namespace {
// These numbers are written to the type column, so changing them would make values in existing
// files unreadable or read as another type.
enum ValueType { kInt = 0, kFloat = 1, kString = 2 };

// Owns one prepared statement; finalizing a null one does nothing. It must not be copied, or both
// copies would finalize the same statement.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
    // Resets bindings on every use so a failed step never leaks into the next call.
    sqlite3_stmt* Use() const {
        // A reset alone keeps the old bindings, so both calls are needed.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return stmt;
    }
};

void BindKey(sqlite3_stmt* stmt, int index, std::string_view key) {
    // The length is passed because a view need not end in a zero, and SQLITE_TRANSIENT makes
    // SQLite copy the bytes, so the view need not outlive the call.
    sqlite3_bind_text(stmt, index, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Local time as eight digits, a dash and six digits: 15 characters and the ending zero, well
// within the buffer.
std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// Picks a name beside the file that does not exist yet.
std::filesystem::path AsidePath(const std::filesystem::path& file) {
    // For prefs.db the name is prefs.db.corrupt- and the time; if that is taken, -1 is added, then
    // -2 in its place, and so on.
    std::string base = file.string();
    base.append(".corrupt-").append(Timestamp());
    std::string candidate = base;
    for (int n = 1; std::filesystem::exists(candidate); ++n) {
        candidate = base;
        candidate.append("-").append(std::to_string(n));
    }
    return candidate;
}

sqlite3* OpenDatabase(const std::filesystem::path& file, std::string& error) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and has to be
        // closed. The message is therefore copied first; the handle is null only when SQLite could
        // not allocate it.
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return nullptr;
    }
    // A lock held by another connection is retried for up to two seconds before a call fails as
    // busy.
    sqlite3_busy_timeout(db, 2000);
    return db;
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // The message belongs to SQLite: it is copied into error, then freed with SQLite's own
        // function.
        error = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        return false;
    }
    return true;
}

// The one table a store holds, as SQLite keeps its definition.
constexpr const char* kTable =
    "preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value)";

// A file made elsewhere may hold a table of that name defined otherwise (a column type that
// turns text into numbers), or triggers and indexes that change what a write does: such a
// file is not a store.
bool HoldsOnlyTheTable(sqlite3* db, std::string& error) {
    sqlite3_stmt* schema = nullptr;
    // The schema table has a row for every table, index, trigger and view, so one pass sees
    // whatever else the file defines.
    if (sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema", -1, &schema, nullptr) !=
        SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    // SQLite keeps the text after CREATE TABLE as it was written and drops IF NOT EXISTS, so this
    // matches a table made by Initialise. The comparison is exact: even a changed space in kTable
    // would make existing stores fail and be moved aside.
    const std::string table = std::string("CREATE TABLE ") + kTable;
    auto text = [schema](int column) {
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(schema, column));
        // The automatic index has no sql text, so a null column reads as empty.
        return std::string_view(value ? value : "");
    };
    bool ours = true;
    int rc = SQLITE_ROW;
    while (ours && (rc = sqlite3_step(schema)) == SQLITE_ROW) {
        // The second case is the index SQLite makes by itself for the text primary key.
        ours = (text(0) == "table" && text(1) == "preferences" && text(2) == table) ||
               (text(0) == "index" && text(1) == "sqlite_autoindex_preferences_1");
    }
    if (!ours) error = "the file holds more than a preference table, or another kind of table";
    // Stopping at a foreign row leaves rc at SQLITE_ROW, so only a loop that ended by itself can
    // report a read error. The message is taken before finalize.
    if (ours && rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    sqlite3_finalize(schema);
    return ours && rc == SQLITE_DONE;
}

// Sets the store up and checks that what is there can be read.
bool Initialise(sqlite3* db, std::string& error) {
    // WAL with synchronous NORMAL keeps every committed write through a crash or kill of
    // the game; only a power loss can roll back the last few.
    if (!Exec(db, "PRAGMA journal_mode=WAL;", error)) return false;
    // Unlike the WAL mode, this setting is not kept in the file, so each connection has to set it.
    if (!Exec(db, "PRAGMA synchronous=NORMAL;", error)) return false;
    // This leaves an existing table of that name as it is, however it is defined, which is why the
    // definition is checked next.
    if (!Exec(db, (std::string("CREATE TABLE IF NOT EXISTS ") + kTable).c_str(), error)) return false;
    if (!HoldsOnlyTheTable(db, error)) return false;
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    // A sound file gives a single row reading ok; otherwise the rows describe problems, so the
    // first is enough. The text belongs to the statement and is compared before finalize.
    const auto* result = sqlite3_step(check) == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    const bool ok = result && std::string_view(reinterpret_cast<const char*>(result)) == "ok";
    if (!ok) error = "integrity check failed";
    sqlite3_finalize(check);
    return ok;
}

// The main file goes first; if that fails, nothing has moved and ec tells the caller.
void MoveAside(const std::filesystem::path& file, const std::filesystem::path& aside, std::error_code& ec) {
    std::filesystem::rename(file, aside, ec);
    if (ec) return;
    // A journal left under the old name would sit beside the fresh database. The companions keep
    // their suffixes, so the file set aside still has its journal next to it. Failures here are
    // ignored.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path companion = file;
        companion += suffix;
        std::error_code ignored;
        if (std::filesystem::exists(companion, ignored)) {
            std::filesystem::path asideCompanion = aside;
            asideCompanion += suffix;
            std::filesystem::rename(companion, asideCompanion, ignored);
        }
    }
}
}  // namespace

// Defined here so that the header needs no SQLite types beyond the forward declaration.
struct SqlitePreferenceStore::Statements {
    Statement set, get, has, remove, removeAll;
};

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::filesystem::path& file,
                                                                   std::string* errorOut) {
    // Each final failure is both logged and handed to the caller, if it asked for the text.
    auto fail = [errorOut](const std::string& message) -> std::unique_ptr<SqlitePreferenceStore> {
        Log::Error(message);
        if (errorOut) *errorOut = message;
        return nullptr;
    };
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore());
    store->path_ = file;
    std::string error;
    if (store->Connect(error)) return store;

    // Unreadable: keep what is there for inspection and start over.
    store->Close();
    std::error_code ec;
    // With no file there is nothing to move, and the second attempt's error is the one reported.
    if (std::filesystem::exists(file, ec)) {
        std::filesystem::path aside = AsidePath(file);
        MoveAside(file, aside, ec);
        if (ec) {
            return fail(Format("Preference store {0} could not be read ({1}) nor moved aside to {2}: {3}",
                               file.string(), error, aside.string(), ec.message()));
        }
        Log::ErrorFormat(
            "Preference store {0} could not be read ({1}); moved it to {2} and started a fresh store.",
            file.string(), error, aside.string());
    }
    std::string freshError;
    if (store->Connect(freshError)) return store;
    return fail(Format("Preference store {0} could not be created: {1}", file.string(), freshError));
}

// The steps stop at the first failure and leave what was opened in place, so the caller must Close
// before trying again. Prepare comes last because SQLite resolves table names while preparing.
bool SqlitePreferenceStore::Connect(std::string& error) {
    db_ = OpenDatabase(path_, error);
    return db_ && Initialise(db_, error) && Prepare(error);
}

void SqlitePreferenceStore::Close() {
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones. Calling this twice does no harm, as Open followed by the destructor may do.
    statements_.reset();
    sqlite3_close(db_);  // a no-op on nullptr
    db_ = nullptr;
}

bool SqlitePreferenceStore::Prepare(std::string& error) {
    // If a prepare fails, the remaining statements stay null and are still destroyed properly. The
    // set statement replaces type and value together, so a key keeps one row when its type
    // changes.
    statements_ = std::make_unique<Statements>();
    struct Entry {
        Statement* target;
        const char* sql;
    } entries[] = {
        {&statements_->set,
         "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&statements_->get, "SELECT type, value FROM preferences WHERE key = ?1"},
        {&statements_->has, "SELECT 1 FROM preferences WHERE key = ?1"},
        {&statements_->remove, "DELETE FROM preferences WHERE key = ?1"},
        {&statements_->removeAll, "DELETE FROM preferences"},
    };
    for (auto& entry : entries) {
        if (sqlite3_prepare_v2(db_, entry.sql, -1, &entry.target->stmt, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    Close();
}

namespace {
// No transaction is opened around the step, so it commits by itself. A failure is only logged, as
// the setters return nothing; the message is read before the reset. The reset ends the statement
// so it holds no lock between calls.
void StepWrite(sqlite3* db, sqlite3_stmt* stmt, std::string_view key) {
    if (sqlite3_step(stmt) != SQLITE_DONE) {
        Log::ErrorFormat("Preference '{0}' could not be written: {1}", key, sqlite3_errmsg(db));
    }
    sqlite3_reset(stmt);
}
}  // namespace

void SqlitePreferenceStore::SetInt(std::string_view key, int value) {
    // Checked before the statement is touched; the indexes below match ?1 key, ?2 type and ?3
    // value in the SQL.
    if (!Storable(key)) return;
    sqlite3_stmt* stmt = statements_->set.Use();
    BindKey(stmt, 1, key);
    sqlite3_bind_int(stmt, 2, kInt);
    sqlite3_bind_int(stmt, 3, value);
    StepWrite(db_, stmt, key);
}

void SqlitePreferenceStore::SetFloat(std::string_view key, float value) {
    if (!Storable(key)) return;
    sqlite3_stmt* stmt = statements_->set.Use();
    BindKey(stmt, 1, key);
    sqlite3_bind_int(stmt, 2, kFloat);
    // Every float fits a double exactly, so the cast back in FindFloat returns the same value.
    sqlite3_bind_double(stmt, 3, static_cast<double>(StorableFloat(value)));
    StepWrite(db_, stmt, key);
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (!Storable(key, value)) return;
    sqlite3_stmt* stmt = statements_->set.Use();
    BindKey(stmt, 1, key);
    sqlite3_bind_int(stmt, 2, kString);
    sqlite3_bind_text(stmt, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    StepWrite(db_, stmt, key);
}

namespace {
// Runs the lookup and hands the row to read when the stored type matches.
template <class T, class Read>
std::optional<T> Lookup(sqlite3_stmt* stmt, std::string_view key, int type, Read&& read) {
    if (!Fits(key)) return std::nullopt;
    // The caller has already reset the statement through Use, so leaving early above needs no
    // cleanup.
    BindKey(stmt, 1, key);
    std::optional<T> result;
    // read must copy what it needs, because text from the row is no longer valid after the reset
    // below.
    if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) == type) result = read(stmt);
    sqlite3_reset(stmt);
    return result;
}
}  // namespace

std::optional<int> SqlitePreferenceStore::FindInt(std::string_view key) const {
    return Lookup<int>(statements_->get.Use(), key, kInt,
                       [](sqlite3_stmt* s) { return sqlite3_column_int(s, 1); });
}

std::optional<float> SqlitePreferenceStore::FindFloat(std::string_view key) const {
    return Lookup<float>(statements_->get.Use(), key, kFloat,
                         [](sqlite3_stmt* s) { return static_cast<float>(sqlite3_column_double(s, 1)); });
}

std::optional<std::string> SqlitePreferenceStore::FindString(std::string_view key) const {
    return Lookup<std::string>(statements_->get.Use(), key, kString, [](sqlite3_stmt* s) {
        // The text is fetched before its byte count, so the count is for the UTF-8 form. A null
        // column becomes an empty string, and the explicit length does not stop at a zero byte.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
    });
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const {
    if (!Fits(key)) return false;
    sqlite3_stmt* stmt = statements_->has.Use();
    BindKey(stmt, 1, key);
    // A row is proof enough; neither type nor value is read.
    bool found = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_reset(stmt);
    return found;
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    if (!Fits(key)) return;
    sqlite3_stmt* stmt = statements_->remove.Use();
    BindKey(stmt, 1, key);
    // Deleting a key that is not there also ends in SQLITE_DONE, so it logs nothing.
    StepWrite(db_, stmt, key);
}

void SqlitePreferenceStore::DeleteAll() {
    // The statement has no parameters; the star only fills the key's place in a failure message.
    StepWrite(db_, statements_->removeAll.Use(), "*");
}

namespace {
// Built on first use, so preferences work before SetStore is called. The reference lets SetStore
// replace the pointer itself.
std::unique_ptr<PreferenceStore>& Current() {
    static std::unique_ptr<PreferenceStore> store = std::make_unique<MemoryPreferenceStore>();
    return store;
}
}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    // The default covers a missing key and one of another type: with "5" stored as a string, a
    // default of 7 gives 7.
    return Store().FindInt(key).value_or(defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Store().FindFloat(key).value_or(defaultValue);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto found = Store().FindString(key);
    return found ? *found : std::string(defaultValue);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}

// Values are not carried over to the new store. The caller owns the returned one, and dropping it
// destroys it, which closes an SQLite store.
std::unique_ptr<PreferenceStore> PlayerPrefs::SetStore(std::unique_ptr<PreferenceStore> store) {
    auto previous = std::move(Current());
    // A null store is replaced by an empty one in memory, so Store can dereference without a
    // check.
    Current() = store ? std::move(store) : std::make_unique<MemoryPreferenceStore>();
    return previous;
}

PreferenceStore& PlayerPrefs::Store() {
    // The reference lasts only as long as that store, so it should not be kept across SetStore.
    return *Current();
}

}  // namespace engine
