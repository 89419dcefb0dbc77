#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// One named number of an event. Ints and floats stay apart: a count is never sent as 3.0.
using AnalyticsValue = std::variant<int, float>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue, std::less<>>;

// What changed hands in a standard item event: an item got or given up for a currency.
struct AnalyticsItem {
    enum class Currency { Soft, Premium };

    Currency currency = Currency::Soft;  // of the currency paid or paid back
    std::string context;                 // where it happened ("store")
    float amount = 0.0f;                 // how many items
    std::string itemId;
    std::string itemType;
    std::string level;  // the player's level as the game names it
};

// What the game reports: one of the service's standard events or a custom one.
struct AnalyticsEvent {
    enum class Kind { LevelComplete, ItemAcquired, ItemSpent, Custom };

    static constexpr const char* kLevelCompleteName = "level_complete";
    static constexpr const char* kItemAcquiredName = "item_acquired";
    static constexpr const char* kItemSpentName = "item_spent";

    Kind kind = Kind::Custom;
    std::string name;                   // the standard name for a standard event
    std::optional<int> levelIndex;      // the standard level events' level
    std::optional<AnalyticsItem> item;  // the standard item events' item
    AnalyticsParameters parameters;

    // The parameter as an int or a float; none when missing or of the other kind.
    std::optional<int> IntParameter(std::string_view key) const;
    std::optional<float> FloatParameter(std::string_view key) const;
};

// Where events go. Send reports a failure through its result and error; it may also throw,
// which Analytics turns into the same report.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual bool Send(const AnalyticsEvent& event, std::string& error) = 0;
};

// Appends each event as one JSON line to a file, created when missing.
class JsonLinesAnalyticsSink : public AnalyticsSink {
public:
    explicit JsonLinesAnalyticsSink(std::filesystem::path file) : file_(std::move(file)) {}
    bool Send(const AnalyticsEvent& event, std::string& error) override;
    const std::filesystem::path& file() const { return file_; }

    // The line written for an event, without its newline; none, with the reason, when it
    // cannot be written.
    static std::optional<std::string> Line(const AnalyticsEvent& event, std::string* error = nullptr);

private:
    std::filesystem::path file_;
};

// Keeps what it is sent, for tests; failNext makes that many sends fail.
class RecordingAnalyticsSink : public AnalyticsSink {
public:
    bool Send(const AnalyticsEvent& event, std::string& error) override;

    std::vector<AnalyticsEvent> events;
    int failNext = 0;

    // The recorded events of one name.
    std::vector<AnalyticsEvent> Named(std::string_view name) const;
};

// The analytics service. Sending never throws into the game: a failed send is logged and
// reported as false. Until a sink is set, events go to "analytics.jsonl" in the data
// directory, or nowhere while no data directory is set.
class Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // The standard level-complete event; parameters empty when sent without data.
    static bool LevelComplete(int levelIndex, AnalyticsParameters data = {});
    // The standard item events: an item acquired, or one spent (given up).
    static bool ItemAcquired(AnalyticsItem item);
    static bool ItemSpent(AnalyticsItem item);
    static bool CustomEvent(std::string name, AnalyticsParameters parameters = {});
    static bool Send(const AnalyticsEvent& event);

    // Replaces the sink (null returns to the default); returns the previous one.
    static std::unique_ptr<AnalyticsSink> SetSink(std::unique_ptr<AnalyticsSink> sink);
};

}  // namespace engine
