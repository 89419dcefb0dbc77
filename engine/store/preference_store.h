#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

// A key-value store of ints, floats and strings. A key holds one value of one type;
// reading it as another type gives the caller's default. Every store answers alike:
// - a NaN float is stored as 0 (SQLite cannot hold NaN); infinities are kept;
// - a key or string longer than kMaxPreferenceBytes is refused with an error in the log:
//   nothing is written, and such a key is never found.
inline constexpr size_t kMaxPreferenceBytes = 0x7FFFFFFF;

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual std::optional<int> FindInt(std::string_view key) const = 0;
    virtual std::optional<float> FindFloat(std::string_view key) const = 0;
    virtual std::optional<std::string> FindString(std::string_view key) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
};

// Kept in memory only: for tests and for runs that must not touch the disk.
class MemoryPreferenceStore : public PreferenceStore {
public:
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    std::optional<int> FindInt(std::string_view key) const override;
    std::optional<float> FindFloat(std::string_view key) const override;
    std::optional<std::string> FindString(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

private:
    std::map<std::string, std::variant<int, float, std::string>, std::less<>> values_;
};

// An SQLite file: every write is its own committed transaction (WAL journal), all
// statements use bound parameters. A file that cannot be opened or read as a store is
// moved aside and a fresh store is started in its place.
class SqlitePreferenceStore : public PreferenceStore {
public:
    // Opens or creates the store; nullptr with error set when even a fresh file fails.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& file,
                                                       std::string* error = nullptr);
    ~SqlitePreferenceStore() override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    std::optional<int> FindInt(std::string_view key) const override;
    std::optional<float> FindFloat(std::string_view key) const override;
    std::optional<std::string> FindString(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    const std::filesystem::path& path() const { return path_; }

private:
    struct Statements;
    SqlitePreferenceStore() = default;
    // Opens path_, sets the store up and prepares the statements.
    bool Connect(std::string& error);
    void Close();
    bool Prepare(std::string& error);

    std::filesystem::path path_;
    ::sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
};

// The game's stored preferences. Until a store is set, values live in memory.
class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes are committed as they happen; kept so callers can say where they expect it.
    static void Save() {}

    // Replaces the store; returns the previous one.
    static std::unique_ptr<PreferenceStore> SetStore(std::unique_ptr<PreferenceStore> store);
    static PreferenceStore& Store();
};

}  // namespace engine
