/*
 * Gives static access to the current runtime's TimeState and quit request. The state is looked up
 * through State() on each call, so nothing is cached here. The setters for time values check their
 * input and leave the old value in place when they refuse it.
 */
#include "engine/time/time.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

namespace {
TimeState& State() {
    return Runtime::Current().time();
}
}  // namespace

// Narrowed from double: past 8192 seconds neighbouring floats lie about 0.001 apart, so fine
// timing in a long run needs timeAsDouble.
float Time::time() {
    return static_cast<float>(State().time);
}
double Time::timeAsDouble() {
    return State().time;
}
float Time::deltaTime() {
    return State().deltaTime;
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::fixedTime() {
    return static_cast<float>(State().fixedTime);
}
float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(State().realtimeSinceStartup);
}

double Time::realtimeSinceStartupAsDouble() {
    return State().realtimeSinceStartup;
}

float Time::timeScale() {
    return State().timeScale;
}
uint64_t Time::frameCount() {
    return State().frameCount;
}
float Time::maximumDeltaTime() {
    return State().maximumDeltaTime;
}

void Time::SetTimeScale(float scale) {
    // Finiteness is tested apart, as NaN < 0 is false and would pass.
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::ErrorFormat("Time scale {0} refused: it must be a finite value of 0 or more.", scale);
        return;
    }
    State().timeScale = scale;
}

void Time::SetFixedDeltaTime(float step) {
    if (!std::isfinite(step) || step < 0.0f) {
        Log::ErrorFormat("Fixed time step {0} refused: it must be a finite value of 0 or more.", step);
        return;
    }
    State().fixedDeltaTime = step;
}

void Time::SetMaximumDeltaTime(float seconds) {
    // Zero is refused here, unlike for the fixed step, and a refused value is dropped without a
    // log line.
    if (std::isfinite(seconds) && seconds > 0.0f) State().maximumDeltaTime = seconds;
}

// Chosen at compile time; a target that matches none of the tests reports LinuxPlayer.
RuntimePlatform Application::platform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

int Application::targetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps;
}
bool Application::runInBackground() {
    return State().runInBackground;
}
void Application::SetRunInBackground(bool run) {
    State().runInBackground = run;
}
// Hands the request to the runtime, which isQuitting asks in turn; no state is kept here.
void Application::Quit() {
    Runtime::Current().RequestQuit();
}
bool Application::isQuitting() {
    return Runtime::Current().quitRequested();
}

}  // namespace engine
