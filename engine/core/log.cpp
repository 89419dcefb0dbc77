/*
 * Hands each log line to every live capture, then writes it to stderr unless a capture silences it
 * or the console is off. Captures enter a shared list when constructed and leave it when
 * destroyed, which is how Write finds them.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
// Built on first use, so a capture made during static initialisation finds the list ready.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}
bool consoleEnabled = true;
}  // namespace

void Log::SetConsoleEnabled(bool enabled) {
    consoleEnabled = enabled;
}

void Log::Write(LogLevel level, std::string_view text) {
    bool silenced = false;
    // Runs to the end even once silenced, so outer captures still get the line.
    for (LogCapture* capture : Captures()) {
        capture->lines_.push_back({level, std::string(text)});
        silenced = silenced || capture->silence_;
    }
    if (silenced || !consoleEnabled) return;
    const char* prefix =
        level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
    // Written by length in one call: a text of any size goes out whole, on a line of its own.
    std::string line = prefix;
    line.append(text).push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}

LogCapture::LogCapture(bool silenceConsole) : silence_(silenceConsole) {
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::erase(Captures(), this);
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

// Counts lines, not occurrences: a line holding the fragment twice counts once, and an empty
// fragment matches every line.
size_t LogCapture::Count(std::string_view fragment) const {
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.text.find(fragment) != std::string::npos;
    }));
}

size_t LogCapture::CountLevel(LogLevel level) const {
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(),
                                             [&](const LogLine& line) { return line.level == level; }));
}

std::string LogCapture::Joined() const {
    std::string all;
    for (const auto& line : lines_) {
        all += line.text;
        all += '\n';
    }
    return all;
}

}  // namespace engine
