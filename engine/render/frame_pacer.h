#pragma once

#include <array>
#include <functional>
#include <string>

namespace engine {

// Frame times over the last frames, for a debug overlay.
struct FrameStats {
    float lastFrameMs = 0.0f;
    float averageFrameMs = 0.0f;  // over the last kWindow frames
    float framesPerSecond = 0.0f;
    // "60 FPS 16.7 ms" (frames per second from the average, the average frame time).
    std::string Readout() const;
    static constexpr int kWindow = 60;
};

// Paces the window's frame loop to a target rate: BeginFrame sleeps until the next frame
// is due and returns the real time since the previous frame began. A target of 0 or less
// runs as fast as the display allows. Deadlines advance by whole periods, so an early
// wake-up or a late one evens out; after a stall the schedule restarts from now.
class FramePacer {
public:
    using Clock = std::function<double()>;      // seconds, steady
    using Sleep = std::function<void(double)>;  // seconds
    FramePacer();
    FramePacer(Clock clock, Sleep sleep);

    float BeginFrame(int targetFrameRate);
    const FrameStats& stats() const { return stats_; }

private:
    void Record(double seconds);

    Clock clock_;
    Sleep sleep_;
    bool started_ = false;
    double lastStart_ = 0.0;
    double nextDue_ = 0.0;
    std::array<float, FrameStats::kWindow> history_{};
    int recorded_ = 0;
    int cursor_ = 0;
    FrameStats stats_;
};

}  // namespace engine
