#include "app/game_app.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/assets_folder.h"
#include "content/scenes.h"
#include "engine/ads/ad_networks.h"
#include "engine/ads/simulated_ads.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/config.h"
#include "engine/platform/paths.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/store/preference_store.h"

namespace app {

namespace {
constexpr float kHeadlessFrame = 1.0f / 45.0f;
// How long a minimised run sleeps between looks at its window.
constexpr double kSuspendedWait = 0.25;
std::atomic<bool> interrupted{false};

void OnSignal(int) {
    interrupted = true;
}

// The scene to start in: a decimal build index or a scene name; -1 when unknown.
int ResolveScene(const std::string& scene) {
    if (scene.empty()) return 0;
    if (auto index = ParseDecimal(scene)) {
        return *index < static_cast<uint64_t>(engine::SceneManager::sceneCountInBuildSettings())
                   ? static_cast<int>(*index)
                   : -1;
    }
    return engine::SceneManager::BuildIndexOf(scene);
}

// Sets the assets folder the data and pictures are read from; false, naming every place
// looked in, when there is none.
bool UseAssets(const AppOptions& options, std::string& error) {
    const std::vector<std::filesystem::path> candidates = AssetsCandidates(options.assetsDir);
    if (auto found = FindAssets(candidates)) {
        engine::Paths::SetAssetsDirectory(*found);
        return true;
    }
    if (candidates.empty()) {
        error = "can't tell where the executable is to find the assets; pass --assets DIR";
        return false;
    }
    error = "no assets folder found; looked in ";
    for (size_t i = 0; i < candidates.size(); ++i) error += (i ? ", " : "") + candidates[i].string();
    if (options.assetsDir.empty()) error += "; pass --assets DIR to name it";
    return false;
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

// Settings outside the code (ad identifiers and the like). A file that can't be read is
// reported and the game runs without its values.
void LoadSettings() {
    const auto file = engine::Config::DefaultFile();
    std::string error;
    if (file && !engine::Config::LoadFile(*file, &error)) engine::Log::Warning(error);
}

// A window unless headless; an offscreen picture for a screenshot. False when the
// screenshot can't be drawn; a window that can't open falls back to headless.
bool OpenDisplay(const AppOptions& options, bool& windowed) {
    windowed = false;
    std::string error;
    if (!options.screenshot.empty()) {
        if (engine::Display::OpenOffscreen(options.windowWidth, options.windowHeight, &error)) return true;
        std::fprintf(stderr, "microbes: can't draw offscreen: %s\n", error.c_str());
        return false;
    }
    if (options.headless) return true;
    engine::WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.fullscreen = options.fullscreen;
    windowed = engine::Display::OpenWindow(window, &error);
    if (!windowed) engine::Log::WarningFormat("No window could be opened ({0}): running headless.", error);
    return true;
}

bool SaveScreenshot(const std::string& path, const engine::Runtime& runtime) {
    std::string error;
    if (!engine::Display::SaveScreenshot(path, &error)) {
        std::fprintf(stderr, "microbes: can't save the screenshot %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    engine::Log::InfoFormat("Saved the picture of frame {0} to {1}", runtime.time().frameCount, path);
    return true;
}

bool Finished(const AppOptions& options, const engine::Runtime& runtime) {
    if (interrupted || runtime.quitRequested()) return true;
    // A screenshot is of the last frame: the first one unless --frames says otherwise.
    long frames = options.frames ? *options.frames : (options.screenshot.empty() ? 0 : 1);
    if (frames > 0 && static_cast<long>(runtime.time().frameCount) >= frames) return true;
    if (options.seconds && runtime.time().unscaledTime >= *options.seconds - 1e-6) return true;
    return false;
}
}  // namespace

int RunGame(const AppOptions& options) {
    // The data, the scene and the screenshot's place are checked first so that a refused
    // start writes nothing.
    std::string error;
    if (!UseAssets(options, error)) {
        std::fprintf(stderr, "microbes: %s\n", error.c_str());
        return 1;
    }
    const std::vector<std::string> problems = content::RegisterAll();
    for (const std::string& problem : problems) std::fprintf(stderr, "microbes: %s\n", problem.c_str());
    if (!problems.empty()) return 1;
    int startScene = ResolveScene(options.scene);
    if (startScene < 0) {
        std::fprintf(stderr, "microbes: unknown scene '%s' (use 0-%d or a scene name)\n\n%s",
                     options.scene.c_str(), engine::SceneManager::sceneCountInBuildSettings() - 1,
                     Usage().c_str());
        return 2;
    }
    if (!options.screenshot.empty() && !engine::Paths::CheckWritableFile(options.screenshot, error)) {
        std::fprintf(stderr, "microbes: can't save the screenshot %s: %s\n", options.screenshot.c_str(),
                     error.c_str());
        return 1;
    }
    if (!OpenStore(options, error)) {
        std::fprintf(stderr, "microbes: %s\n", error.c_str());
        return 1;
    }
    if (options.seed) engine::Random::InitState(*options.seed);
    LoadSettings();

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    int status = 0;
    {
        engine::Runtime runtime;
        bool windowed = false;
        if (!OpenDisplay(options, windowed)) {
            status = 1;
        } else {
            // In a window the player closes the ads; headless they play to their end.
            engine::ads::AdNetworks::Use(std::make_shared<engine::ads::SimulatedAds>(
                engine::ads::SimulatedAdSettings::FromConfig(), !windowed));
            engine::SceneManager::LoadScene(startScene);
            auto& pacer = runtime.GetSystem<engine::RenderSystem>().pacer();
            auto& input = runtime.GetSystem<engine::InputSystem>();
            while (!Finished(options, runtime)) {
                if (!input.WaitWhileSuspended(kSuspendedWait)) continue;
                runtime.Frame(windowed ? pacer.BeginFrame(engine::Application::targetFrameRate())
                                       : kHeadlessFrame);
            }
            if (!options.screenshot.empty() && !SaveScreenshot(options.screenshot, runtime)) status = 1;
        }
        runtime.SendApplicationQuit();
    }
    engine::PlayerPrefs::SetStore(nullptr);
    return status;
}

}  // namespace app
