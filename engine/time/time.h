#pragma once

#include <cstdint>

namespace engine {

// The clocks of the frame loop. Inside FixedUpdate and contact callbacks deltaTime is
// the fixed step and time the fixed time.
struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtimeSinceStartup = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
    int targetFrameRate = -1;
    bool runInBackground = true;
};

class Time {
public:
    static float time();
    static double timeAsDouble();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float fixedTime();
    static float fixedDeltaTime();
    static float realtimeSinceStartup();
    // The same at full precision, for counting frames against it over a long run.
    static double realtimeSinceStartupAsDouble();
    static float timeScale();
    static uint64_t frameCount();
    static float maximumDeltaTime();

    // A negative or non-finite scale is refused; 0 freezes scaled time.
    static void SetTimeScale(float scale);
    // 0 means no fixed steps at all; a negative value is refused.
    static void SetFixedDeltaTime(float step);
    static void SetMaximumDeltaTime(float seconds);
};

// The platform the game was built for. There is no editor build, so isEditor is always false.
enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

class Application {
public:
    static RuntimePlatform platform();
    static bool isEditor() { return false; }
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Off: no frames run while the application is in the background (minimised).
    static bool runInBackground();
    static void SetRunInBackground(bool run);
    static void Quit();
    static bool isQuitting();
};

}  // namespace engine
