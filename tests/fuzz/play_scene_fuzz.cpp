#include <memory>
#include <string>
#include <vector>

#include "content/play_data.h"
#include "content/play_scene.h"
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

std::vector<content::ItemSpec> ShippedItems() {
    std::vector<std::string> errors;
    return content::LoadItems(errors);
}
}  // namespace

// The match built from data the loaders accept and run for a few frames. The input is
// play.json, or items.json, a NUL and play.json.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    std::vector<std::string> errors;
    const std::vector<content::ItemSpec> items =
        split == std::string_view::npos ? ShippedItems() : content::ReadItems(input.substr(0, split), errors);
    const content::PlaySpec play =
        content::ReadPlay(split == std::string_view::npos ? input : input.substr(split + 1), errors);
    for (const std::string& problem : content::CheckReferences(play, items)) errors.push_back(problem);
    // The game refuses to start on data with problems; only what it would run is played.
    if (!errors.empty()) return 0;

    engine::Random::InitState(1);
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    {
        engine::Runtime runtime;
        engine::Display::UseNull({1280, 720});
        content::RegisterTextHint();
        content::RegisterPlay(play, items);
        engine::SceneManager::LoadScene("Play");
        runtime.Frames(kFrames, kFrame);
        UI::MainMenu::SceneController::sceneIsAlive = false;
    }
    engine::PlayerPrefs::SetStore(nullptr);
    return 0;
}
