/*
 * Holds frames to a schedule of due times and averages their durations. BeginFrame waits if it is
 * early, then hands the time since the previous start to Record, which refreshes the stats. Clock
 * and sleep are passed in as functions, so pacing can also run on simulated time.
 */
#include "engine/render/frame_pacer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace engine {

namespace {
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SleepSeconds(double seconds) {
    if (seconds > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}
}  // namespace

std::string FrameStats::Readout() const {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f FPS %.1f ms", static_cast<double>(framesPerSecond),
                  static_cast<double>(averageFrameMs));
    return text;
}

FramePacer::FramePacer() : FramePacer(SteadySeconds, SleepSeconds) {}

FramePacer::FramePacer(Clock clock, Sleep sleep) : clock_(std::move(clock)), sleep_(std::move(sleep)) {}

float FramePacer::BeginFrame(int targetFrameRate) {
    double now = clock_();
    if (!started_) {
        started_ = true;
        lastStart_ = now;
        nextDue_ = now;
        // The first call has no earlier frame to measure, so nothing is recorded.
        return 0.0f;
    }
    if (targetFrameRate > 0) {
        double period = 1.0 / targetFrameRate;
        // At a target of 50 the period is 0.02: a due time of 1.00 moves to 1.02, and a call at
        // 1.015 sleeps 0.005.
        nextDue_ += period;
        if (nextDue_ < now - period) nextDue_ = now;  // fell behind: don't rush to catch up
        if (now < nextDue_) {
            sleep_(nextDue_ - now);
            // Read again because a sleep can last longer than asked.
            now = clock_();
        }
    } else {
        // Keeps the schedule current for when a target is set later.
        nextDue_ = now;
    }
    double elapsed = std::max(0.0, now - lastStart_);
    lastStart_ = now;
    Record(elapsed);
    return static_cast<float>(elapsed);
}

void FramePacer::Record(double seconds) {
    history_[static_cast<size_t>(cursor_)] = static_cast<float>(seconds * 1000.0);
    cursor_ = (cursor_ + 1) % FrameStats::kWindow;
    recorded_ = std::min(recorded_ + 1, FrameStats::kWindow);
    float sum = 0.0f;
    // Slots fill from 0 up, so the first recorded_ entries are the valid ones.
    for (int i = 0; i < recorded_; ++i) sum += history_[static_cast<size_t>(i)];
    stats_.lastFrameMs = static_cast<float>(seconds * 1000.0);
    stats_.averageFrameMs = sum / static_cast<float>(recorded_);
    stats_.framesPerSecond = stats_.averageFrameMs > 0.0f ? 1000.0f / stats_.averageFrameMs : 0.0f;
}

}  // namespace engine
