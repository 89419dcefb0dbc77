/*
 * Offers static log calls and a scoped object that records what they write. The level calls and
 * their pattern forms all end in Write, which passes the line to the live captures and then
 * perhaps to the console.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/format.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The console log. Lines go to stderr unless a capture is silencing them.
class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    template <class... Args>
    static void InfoFormat(std::string_view pattern, const Args&... args) {
        // The text is built even if nothing will show it. Only these pattern forms interpret
        // braces; Info writes "{0}" as it stands.
        Info(Format(pattern, args...));
    }
    template <class... Args>
    static void WarningFormat(std::string_view pattern, const Args&... args) {
        Warning(Format(pattern, args...));
    }
    template <class... Args>
    static void ErrorFormat(std::string_view pattern, const Args&... args) {
        Error(Format(pattern, args...));
    }

    static void SetConsoleEnabled(bool enabled);
};

// Collects every line written while it lives (nested captures all see them).
class LogCapture {
public:
    explicit LogCapture(bool silenceConsole = true);
    ~LogCapture();
    // The shared list holds each capture's address, and a copy would not be registered in it.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A live reference: later writes extend it and Clear empties it, so copy the lines to keep
    // them.
    const std::vector<LogLine>& lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;
    size_t CountLevel(LogLevel level) const;
    void Clear() { lines_.clear(); }
    std::string Joined() const;

private:
    friend class Log;
    std::vector<LogLine> lines_;
    bool silence_;
};

}  // namespace engine
