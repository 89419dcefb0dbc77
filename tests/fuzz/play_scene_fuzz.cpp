#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/customisation_data.h"
#include "content/eating_data.h"
#include "content/open_world_data.h"
#include "content/play_data.h"
#include "content/play_scene.h"
#include "content/talent_data.h"
#include "content/text_hint_template.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/display.h"
#include "engine/store/preference_store.h"
#include "tests/fuzz/fuzz_input.h"
#include "world/scene_controller.h"

namespace {
constexpr int kFrames = 8;
constexpr float kFrame = 1.0f / 45.0f;

// The input's texts between NULs: play.json; or items.json and play.json; or those two,
// currencies.json and food.json. The files not given, and the open world, the skins, the
// talents and the registries, are the shipped ones.
std::vector<std::string_view> Parts(std::string_view input) {
    std::vector<std::string_view> parts;
    for (size_t at = 0; at <= input.size() && parts.size() < 4;) {
        const size_t end = parts.size() == 3 ? input.size() : std::min(input.find('\0', at), input.size());
        parts.push_back(input.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}
}  // namespace

// The match built from data the loaders accept and run for a few frames.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::UseShippedAssets();
    engine::LogCapture quiet;
    const std::vector<std::string_view> parts =
        Parts(std::string_view(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> errors;
    content::PlayContent match;
    match.items = parts.size() == 1 ? content::LoadItems(errors) : content::ReadItems(parts[0], errors);
    match.play = content::ReadPlay(parts.size() == 1 ? parts[0] : parts[1], errors);
    match.eating =
        parts.size() == 4 ? content::ReadEating(parts[2], parts[3], errors) : content::LoadEating(errors);
    match.world = content::LoadOpenWorld(errors);
    match.customisation = content::LoadCustomisation(errors);
    match.talents = content::LoadTalents(errors);
    for (std::string& problem : content::CheckReferences(match)) errors.push_back(std::move(problem));
    // The game refuses to start on data with problems; only what it would run is played.
    if (!errors.empty()) return 0;

    engine::Random::InitState(1);
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    {
        engine::Runtime runtime;
        engine::Display::UseNull({1280, 720});
        content::RegisterTextHint();
        content::RegisterPlay(match);
        engine::SceneManager::LoadScene("Play");
        runtime.Frames(kFrames, kFrame);
        UI::MainMenu::SceneController::sceneIsAlive = false;
    }
    engine::PlayerPrefs::SetStore(nullptr);
    return 0;
}
