/*
 * Builds the main menu with one function that two scenes share, one of them opened on the shop.
 * RegisterMainMenu loads the menu data and registers a callback per scene; the menu itself is
 * built when such a callback runs. BuildMainMenu creates the scene controller first, because the
 * three play buttons and the tabs need it, and then hangs the widgets on a single overlay canvas.
 * Button callbacks look up their target at the moment of the click, and a click does nothing if
 * the target is gone.
 */
#include "content/main_menu_scene.h"

#include <functional>
#include <string>

#include "ads/hx_ad_client.h"
#include "content/ads.h"
#include "content/booster_assets.h"
#include "content/localization_setup.h"
#include "content/menu_data.h"
#include "content/menu_tabs.h"
#include "content/scene_flow.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "foundation/animations/appearing_sequence.h"
#include "foundation/language_chooser.h"
#include "foundation/singleton.h"
#include "world/scene_controller.h"

namespace content {

namespace {

// A green button with a localised label that runs clicked.
engine::Image& BuildMenuButton(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                               engine::Vector2 size, const std::string& phrase, int fontSize,
                               std::function<void()> clicked) {
    engine::Image& button = BuildImage(name, parent, anchor, size, {0.35f, 0.85f, 0.55f, 1.0f}, "roundedbox");
    // The label takes the button's full size and its middle as anchor, so the text is laid out
    // over the whole button.
    engine::LocalizedText& label =
        BuildLocalizedText("Label", button.transform(), {0.5f, 0.5f}, size, phrase, fontSize);
    label.SetColor({0.05f, 0.15f, 0.1f, 1.0f});
    // The text lies over the button's image; as a raycast target it would take the pointer in the
    // button's place.
    label.text()->SetRaycastTarget(false);
    button.gameObject().AddComponent<engine::Button>().onClick.AddListener(std::move(clicked));
    return button;
}

// The value of openShop goes to BuildMenuTabs alone, so both scenes hold the same widgets and
// differ in the tab they open on.
void BuildMainMenu(const MenuSpec& spec, bool openShop) {
    UI::MainMenu::SceneController& flow = BuildSceneController();
    BuildLocalization();
    // The first one outlives the menu; the loaders and the app-open ads share its flag.
    engine::GameObject::Create("Singleton").AddComponent<Singleton>();
    BuildMainCamera({0.06f, 0.12f, 0.2f, 1.0f});

    engine::Canvas& canvas = BuildOverlayCanvas("Menu", 0);
    engine::LocalizedText& title =
        BuildLocalizedText("Title", canvas.transform(), {0.5f, 0.68f}, {900, 140}, "Menu/Title", 96);
    title.SetColor({0.55f, 0.95f, 0.7f, 1.0f});
    // The callback keeps a Ref instead of the bare reference, and tests it before calling the
    // controller.
    engine::Image& play = BuildMenuButton("Play", canvas.transform(), {0.5f, 0.38f}, {320, 96}, "Menu/Play",
                                          44, [scene = engine::Ref(&flow)] {
                                              if (scene) scene->Play();
                                          });
    engine::Image& battleRoyal =
        BuildMenuButton("Battle Royale", canvas.transform(), {0.78f, 0.38f}, {300, 96}, "Menu/BattleRoyale",
                        32, [scene = engine::Ref(&flow)] {
                            if (scene) scene->PlayBattleRoyal();
                        });
    engine::Image& virusCarrier =
        BuildMenuButton("Virus Carrier", canvas.transform(), {0.22f, 0.38f}, {300, 96}, "Menu/VirusCarrier",
                        32, [scene = engine::Ref(&flow)] {
                            if (scene) scene->PlayVC();
                        });
    UI::LanguageChooser& languages = BuildLanguageChooser(canvas.transform(), {0.5f, 0.14f});
    BuildBoosterListeners(canvas.transform(), {0.0f, -16.0f});

    engine::Image& watch = BuildImage("Watch Ad", canvas.transform(), {0.88f, 0.9f}, {260, 64},
                                      {0.3f, 0.55f, 0.85f, 1.0f}, "roundedbox");
    engine::LocalizedText& watchLabel =
        BuildLocalizedText("Label", watch.transform(), {0.5f, 0.5f}, {260, 64}, "Menu/WatchAd", 28);
    watchLabel.SetColor({0.04f, 0.08f, 0.16f, 1.0f});
    watchLabel.text()->SetRaycastTarget(false);
    // The client is looked up on the click, not captured, since BuildAdClient runs further down.
    // Without an instance the click does nothing.
    watch.gameObject().AddComponent<engine::Button>().onClick.AddListener([] {
        if (auto* ads = HalvexSDK::Ads::HXAdClient::Instance()) ads->ShowRewardedVideo();
    });
    BuildAdClient();
    BuildAppOpenAds();

    auto& appearing = canvas.gameObject().AddComponent<Animations::AppearingSequence>();
    // Listed in the order they are to appear. The language chooser and the ad button are left out,
    // so this sequence does not animate them.
    appearing.objects = {&title.gameObject(), &play.gameObject(), &battleRoyal.gameObject(),
                         &virusCarrier.gameObject()};
    appearing.delay = spec.appearDelay;
    appearing.timeSpace = spec.appearSpace;
    appearing.duration = spec.appearDuration;
    appearing.autoAppear = true;
    // The tabs get the title, the three play buttons and the language chooser as one group. The ad
    // button and the booster listeners are not in it; a new widget that belongs to the group must
    // be added here.
    BuildMenuTabs(flow,
                  {&title.gameObject(), &play.gameObject(), &battleRoyal.gameObject(),
                   &virusCarrier.gameObject(), &languages.gameObject()},
                  openShop);
}

}  // namespace

// Problems in the data do not stop the registration: both scenes are registered with whatever
// LoadMenu returned, and the caller decides what to do with the errors.
std::vector<std::string> RegisterMainMenu() {
    std::vector<std::string> errors;
    const MenuSpec spec = LoadMenu(errors);
    // The spec is captured by value because the callback outlives this function's local variable.
    engine::SceneManager::Register(UI::MainMenu::SceneController::kMainMenuIndex, "MainMenu",
                                   [spec](engine::Scene&) { BuildMainMenu(spec, false); });
    engine::SceneManager::Register(kShopSceneIndex, "Shop",
                                   [spec](engine::Scene&) { BuildMainMenu(spec, true); });
    return errors;
}

}  // namespace content
