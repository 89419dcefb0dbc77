#include "app/game_app.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "content/scenes.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/paths.h"
#include "engine/store/preference_store.h"

namespace app {

namespace {
constexpr float kHeadlessFrame = 1.0f / 45.0f;
std::atomic<bool> interrupted{false};

void OnSignal(int) { interrupted = true; }

// The scene to start in: a build index or a scene name; -1 when unknown.
int ResolveScene(const std::string& scene) {
    if (scene.empty()) return 0;
    char* end = nullptr;
    long index = std::strtol(scene.c_str(), &end, 10);
    if (end && *end == '\0') {
        return index >= 0 && index < engine::SceneManager::sceneCountInBuildSettings() ? static_cast<int>(index) : -1;
    }
    return engine::SceneManager::BuildIndexOf(scene);
}

bool OpenStore(const AppOptions& options, std::string& error) {
    std::filesystem::path dir;
    if (!options.dataDir.empty()) {
        dir = options.dataDir;
    } else if (auto fallback = engine::Paths::DefaultDataDirectory()) {
        dir = *fallback;
    } else {
        error = "no data directory: set XDG_DATA_HOME or HOME, or pass --data-dir";
        return false;
    }
    if (!engine::Paths::PrepareDirectory(dir, error)) return false;
    auto store = engine::SqlitePreferenceStore::Open(dir / "preferences.sqlite", &error);
    if (!store) return false;
    engine::Paths::SetDataDirectory(dir);
    engine::PlayerPrefs::SetStore(std::move(store));
    return true;
}

bool Finished(const AppOptions& options, const engine::Runtime& runtime) {
    if (interrupted || runtime.quitRequested()) return true;
    if (options.frames && static_cast<long>(runtime.time().frameCount) >= *options.frames) return true;
    if (options.seconds && runtime.time().unscaledTime >= *options.seconds - 1e-6) return true;
    return false;
}
}  // namespace

int RunGame(const AppOptions& options) {
    std::string error;
    if (!OpenStore(options, error)) {
        std::fprintf(stderr, "microbes: %s\n", error.c_str());
        return 1;
    }
    if (options.seed) engine::Random::InitState(*options.seed);
    content::RegisterAll();

    int startScene = ResolveScene(options.scene);
    if (startScene < 0) {
        std::fprintf(stderr, "microbes: unknown scene '%s' (use 0-%d or a scene name)\n", options.scene.c_str(),
                     engine::SceneManager::sceneCountInBuildSettings() - 1);
        return 2;
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    int status = 0;
    {
        engine::Runtime runtime;
        engine::SceneManager::LoadScene(startScene);
        if (!options.headless) engine::Log::Info("No window backend in this build: running headless.");
        while (!Finished(options, runtime)) runtime.Frame(kHeadlessFrame);
        runtime.SendApplicationQuit();
    }
    engine::PlayerPrefs::SetStore(nullptr);
    return status;
}

}  // namespace app
