/*
 * Turns game events into records and delivers each to one sink. The level, item and custom entry
 * points build an AnalyticsEvent and pass it to Analytics::Send, which uses the sink held in
 * CurrentSink or, with none set, appends to a JSON-lines file in the data directory. Both routes
 * go through SendThrough, so a thrown exception and a returned failure end alike: a logged warning
 * and false. The sink slot is shared by the whole process.
 */
#include "engine/analytics/analytics.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <utility>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/platform/paths.h"
#include "engine/time/wall_clock.h"

namespace engine {

namespace {

// Built on first use, so it is ready even for a call made during static initialisation. The
// reference lets SetSink swap the pointer in place.
std::unique_ptr<AnalyticsSink>& CurrentSink() {
    static std::unique_ptr<AnalyticsSink> sink;
    return sink;
}

// A float as its shortest decimal form, so 0.1f is written 0.1 and not 0.100000001490116.
double Shortest(float value) {
    char text[32];
    // to_chars writes no terminator, so one byte of the buffer is held back for it. The text is
    // the shortest that reads back as the same float: 0.1f gives "0.1", which strtod turns into
    // the double nearest 0.1.
    const auto written = std::to_chars(text, text + sizeof text - 1, value);
    *written.ptr = '\0';
    return std::strtod(text, nullptr);
}

// The wall clock's local date-time to the second, as "2026-01-01T12:00:00".
std::string LocalNow() {
    const DateTime now = std::chrono::floor<std::chrono::seconds>(WallClock::Now());
    // Flooring rounds towards the past even before 1970, so what is left after taking off the day
    // is never negative and splits into hours, minutes and seconds.
    const auto day = std::chrono::floor<std::chrono::days>(now);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{now - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

// Both catch blocks fill in error and fall through to the false at the end, so the caller has a
// reason to log even for a thrown value that is no std::exception.
bool SendThrough(AnalyticsSink& sink, const AnalyticsEvent& event, std::string& error) {
    try {
        return sink.Send(event, error);
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown failure";
    }
    return false;
}

}  // namespace

std::optional<int> AnalyticsEvent::IntParameter(std::string_view key) const {
    auto it = parameters.find(key);
    // No conversion between the kinds: a parameter stored as the int 3 is found here, but
    // FloatParameter gives none for it.
    if (it == parameters.end() || !std::holds_alternative<int>(it->second)) return std::nullopt;
    return std::get<int>(it->second);
}

std::optional<float> AnalyticsEvent::FloatParameter(std::string_view key) const {
    auto it = parameters.find(key);
    if (it == parameters.end() || !std::holds_alternative<float>(it->second)) return std::nullopt;
    return std::get<float>(it->second);
}

std::optional<std::string> JsonLinesAnalyticsSink::Line(const AnalyticsEvent& event, std::string* error) {
    OrderedJson line;
    line["time"] = LocalNow();
    line["event"] = event.name;
    // Decided by the kind, not the name: a custom event called "level_complete" still gets false
    // here.
    line["standard"] = event.kind != AnalyticsEvent::Kind::Custom;
    // Tests whether a level was given, not its value, so level 0 is written too.
    if (event.levelIndex) line["level_index"] = *event.levelIndex;
    if (const AnalyticsItem* item = event.item ? &*event.item : nullptr) {
        line["currency_type"] = item->currency == AnalyticsItem::Currency::Premium ? "premium" : "soft";
        line["transaction_context"] = item->context;
        line["amount"] = Shortest(item->amount);
        line["item_id"] = item->itemId;
        line["item_type"] = item->itemType;
        line["level"] = item->level;
    }
    // Made an object up front, so an event without parameters still carries an empty object under
    // that key.
    OrderedJson parameters = OrderedJson::object();
    for (const auto& [key, value] : event.parameters) {
        if (const int* number = std::get_if<int>(&value)) {
            parameters[key] = *number;
        } else {
            parameters[key] = Shortest(std::get<float>(value));
        }
    }
    line["parameters"] = std::move(parameters);
    return DumpJson(line, -1, error);
}

bool JsonLinesAnalyticsSink::Send(const AnalyticsEvent& event, std::string& error) {
    // The text is made before the file is opened, so an event that cannot be written as JSON
    // neither creates nor touches the file.
    const std::optional<std::string> line = Line(event, &error);
    if (!line) return false;
    // Binary mode keeps the line end a single '\n' on every platform.
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    if (out) out << *line << '\n';
    // The stream buffers, so a full disk may show only at the flush. A failed open or write leaves
    // the stream in a failed state, so this one test covers all three.
    if (out.flush()) return true;
    error = "cannot append to " + file_.string() + ": " + std::strerror(errno);
    return false;
}

bool RecordingAnalyticsSink::Send(const AnalyticsEvent& event, std::string& error) {
    // With failNext at 2, the next two sends fail without being recorded and the third is kept.
    if (failNext > 0) {
        --failNext;
        error = "the recording sink was told to fail";
        return false;
    }
    events.push_back(event);
    return true;
}

std::vector<AnalyticsEvent> RecordingAnalyticsSink::Named(std::string_view name) const {
    std::vector<AnalyticsEvent> found;
    for (const AnalyticsEvent& event : events) {
        if (event.name == name) found.push_back(event);
    }
    return found;
}

bool Analytics::LevelComplete(int levelIndex, AnalyticsParameters data) {
    AnalyticsEvent event;
    event.kind = AnalyticsEvent::Kind::LevelComplete;
    event.name = AnalyticsEvent::kLevelCompleteName;
    event.levelIndex = levelIndex;
    event.parameters = std::move(data);
    return Send(event);
}

namespace {
// Leaves levelIndex and parameters empty; an item event says everything through its item.
AnalyticsEvent ItemEvent(AnalyticsEvent::Kind kind, const char* name, AnalyticsItem item) {
    AnalyticsEvent event;
    event.kind = kind;
    event.name = name;
    event.item = std::move(item);
    return event;
}
}  // namespace

bool Analytics::ItemAcquired(AnalyticsItem item) {
    return Send(
        ItemEvent(AnalyticsEvent::Kind::ItemAcquired, AnalyticsEvent::kItemAcquiredName, std::move(item)));
}

bool Analytics::ItemSpent(AnalyticsItem item) {
    return Send(ItemEvent(AnalyticsEvent::Kind::ItemSpent, AnalyticsEvent::kItemSpentName, std::move(item)));
}

bool Analytics::CustomEvent(std::string name, AnalyticsParameters parameters) {
    // The kind keeps its default, Custom, whatever name is passed.
    AnalyticsEvent event;
    event.name = std::move(name);
    event.parameters = std::move(parameters);
    return Send(event);
}

bool Analytics::Send(const AnalyticsEvent& event) {
    std::string error;
    bool sent = false;
    if (AnalyticsSink* sink = CurrentSink().get()) {
        sent = SendThrough(*sink, event, error);
    } else if (const std::filesystem::path& dir = Paths::dataDirectory(); !dir.empty()) {
        // Made anew for each event, so a changed data directory counts from the next send.
        JsonLinesAnalyticsSink file(dir / kFileName);
        sent = SendThrough(file, event, error);
    } else {
        return true;  // no place to keep events: a run that keeps nothing on disk
    }
    if (!sent) Log::WarningFormat("Analytics event {0} was not sent: {1}", event.name, error);
    return sent;
}

std::unique_ptr<AnalyticsSink> Analytics::SetSink(std::unique_ptr<AnalyticsSink> sink) {
    // The caller now owns the old sink; ignoring the result destroys it.
    return std::exchange(CurrentSink(), std::move(sink));
}

}  // namespace engine
