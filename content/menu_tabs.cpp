/*
 * Builds the main menu's tabbed layout. BuildMenuTabs first builds the screens, wraps each page in
 * a TabLevel under one root and hides the pages that don't start shown; then it builds the bar and
 * its buttons. From there on events do the work: a button click changes the root's current sub
 * level, and the OnEnabled and OnDisabled events of the tabs recolour the buttons and refresh the
 * pages. The starting tab is selected last, so that these listeners are in place by then.
 */
#include "content/menu_tabs.h"

#include <algorithm>
#include <string>

#include "content/analytics_setup.h"
#include "content/challenge_screen.h"
#include "content/localization_setup.h"
#include "content/reward_screens.h"
#include "content/scene_flow.h"
#include "content/shop_screen.h"
#include "content/virus_event_screen.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/back_key.h"
#include "foundation/tab_level.h"
#include "progression/daily_statistic.h"
#include "progression/reward_pass_ui.h"
#include "progression/rewarding_manager.h"
#include "progression/shop_controller.h"

namespace content {

namespace {

using UI::Tabs::TabLevel;

constexpr int kTabBarOrder = 2;  // over the shop, under its dialogs
constexpr engine::Vector2 kTabSize{250.0f, 58.0f};
constexpr float kTabGap = 16.0f;
constexpr float kTabBarWidth = 1280.0f;  // the canvas's reference width
constexpr float kTabBarHeight = 72.0f;
constexpr engine::Color kBar{0.05f, 0.1f, 0.16f, 0.96f};
constexpr engine::Color kTabShown{0.35f, 0.85f, 0.55f, 1.0f};
constexpr engine::Color kTabHidden{0.12f, 0.22f, 0.32f, 1.0f};
constexpr engine::Color kLabelShown{0.04f, 0.12f, 0.08f, 1.0f};
constexpr engine::Color kLabelHidden{0.75f, 0.85f, 0.95f, 1.0f};

// The tab is registered with root as well as parented to it: subLevels lists the tabs root
// switches between, while activatedObjects refers to the page, which keeps its own place in the
// scene and is not reparented.
TabLevel& BuildTab(const std::string& name, TabLevel& root, const std::vector<engine::GameObject*>& page) {
    auto& tab = engine::GameObject::Create(name, &root.transform()).AddComponent<TabLevel>();
    for (engine::GameObject* object : page) tab.activatedObjects.emplace_back(object);
    root.subLevels.emplace_back(&tab);
    return tab;
}

// A tab's button: lit while its tab shows, and selecting it when clicked.
engine::Image& BuildTabButton(engine::Transform& bar, TabLevel& root, TabLevel& tab, float x,
                              engine::Vector2 size, const std::string& phrase) {
    engine::Image& face =
        BuildImage(tab.gameObject().name + " Button", bar, {0.5f, 0.5f}, size, kTabHidden, "roundedbox");
    engine::RectTransform::Of(face.gameObject()).SetAnchoredPosition({x, 0.0f});
    engine::LocalizedText& label =
        BuildLocalizedText("Label", face.transform(), {0.5f, 0.5f}, size, phrase, 32);
    label.text()->SetFontStyle(engine::FontStyle::Bold);
    // The label is as large as the face and lies over it, so it must let clicks through to the
    // button on the face.
    label.text()->SetRaycastTarget(false);
    label.SetColor(kLabelHidden);
    // The selection goes through root and not straight to the tab, so that the tab shown before
    // can be switched off.
    face.gameObject().AddComponent<engine::Button>().onClick.AddListener(
        [root = engine::Ref(&root), tab = engine::Ref(&tab)] {
            if (root && tab) root->SetCurrentSubLevel(tab.Get());
        });
    // The tab and its button sit under different roots, so one may be destroyed before the other;
    // the checked refs turn a late event into nothing.
    const engine::Ref<engine::Image> faceRef(&face);
    const engine::Ref<engine::LocalizedText> labelRef(&label);
    tab.OnEnabled.AddListener([faceRef, labelRef](TabLevel*) {
        if (faceRef) faceRef->SetColor(kTabShown);
        if (labelRef) labelRef->SetColor(kLabelShown);
    });
    tab.OnDisabled.AddListener([faceRef, labelRef](TabLevel*) {
        if (faceRef) faceRef->SetColor(kTabHidden);
        if (labelRef) labelRef->SetColor(kLabelHidden);
    });
    return face;
}

struct TabEntry {
    TabLevel* tab;
    const char* phrase;
};

// The buttons side by side in the middle of the bar, narrower when many would not fit.
std::vector<engine::Image*> BuildTabButtons(engine::Transform& bar, TabLevel& root,
                                            const std::vector<TabEntry>& tabs) {
    const auto count = static_cast<float>(tabs.size());
    // The gaps are counted with one at each end. Six tabs leave (1280 - 7 * 16) / 6, about 194.7,
    // so they shrink; four would leave 300 and are held to 250.
    const float width = std::min(kTabSize.x, (kTabBarWidth - (count + 1.0f) * kTabGap) / count);
    const float step = width + kTabGap;
    std::vector<engine::Image*> buttons;
    for (size_t i = 0; i < tabs.size(); ++i) {
        // Offsets are symmetric about the bar's middle: with six tabs the step is about 210.7, the
        // first button lies at -2.5 steps, about -526.7, and the last at +526.7.
        const float x = (static_cast<float>(i) - 0.5f * (count - 1.0f)) * step;
        buttons.push_back(&BuildTabButton(bar, root, *tabs[i].tab, x, {width, kTabSize.y}, tabs[i].phrase));
    }
    return buttons;
}

}  // namespace

void BuildMenuTabs(UI::MainMenu::SceneController& flow, const std::vector<engine::GameObject*>& playPage,
                   bool openShop) {
    const ShopScreen shop = BuildShop();
    const RewardPassScreen pass = BuildRewardPassScreen();
    const PrizeScrollerScreen prizes = BuildPrizeScrollerScreen();
    auto& root = engine::GameObject::Create("Menu Tabs").AddComponent<TabLevel>();
    TabLevel& play = BuildTab("Play Tab", root, playPage);
    TabLevel& shopTab = BuildTab("Shop Tab", root, {shop.root});
    TabLevel& passTab = BuildTab("Pass Tab", root, {pass.root});
    TabLevel& prizesTab = BuildTab("Prizes Tab", root, {prizes.root});
    TabLevel& challenges = BuildTab("Challenges Tab", root, {&BuildChallengesScreen()});
    TabLevel& event = BuildTab("Virus Event Tab", root, {&BuildVirusEventScreen(flow)});
    // Built with the scene, the tabs first show on its first frame: the other pages are
    // hidden here, before anything on them has started.
    for (TabLevel* hidden : {&play, &shopTab, &passTab, &prizesTab, &challenges, &event}) {
        // The starting tab is left enabled with its page active; the final SetCurrentSubLevel must
        // name the same one, hence the same test on openShop.
        if (hidden == (openShop ? &shopTab : &play)) continue;
        hidden->SetEnabled(false);
        for (const auto& object : hidden->activatedObjects) {
            if (object) object->SetActive(false);
        }
    }

    engine::Canvas& canvas = BuildOverlayCanvas("Tab Bar", kTabBarOrder);
    engine::Image& bar = BuildImage("Bar", canvas.transform(), {0.5f, 0.0f}, {0.0f, kTabBarHeight}, kBar);
    auto& barRect = engine::RectTransform::Of(bar.gameObject());
    // With the anchors on both bottom corners the size delta is added to the parent's width, so
    // the 0 below means as wide as the canvas, whatever its aspect.
    barRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    barRect.SetPivot({0.5f, 0.0f});
    barRect.SetSizeDelta({0.0f, kTabBarHeight});
    barRect.SetAnchoredPosition({0.0f, 0.0f});
    const std::vector<engine::Image*> buttons = BuildTabButtons(bar.transform(), root,
                                                                {{&play, "Menu/Tab/Play"},
                                                                 {&shopTab, "Menu/Tab/Shop"},
                                                                 {&passTab, "Menu/Tab/Pass"},
                                                                 {&prizesTab, "Menu/Tab/Prizes"},
                                                                 {&challenges, "Menu/Tab/Challenges"},
                                                                 {&event, "Menu/Tab/VirusEvent"}});
    // Index 2 is the Pass entry of the list above; a tab put in before it would move the marker
    // onto another button.
    BuildRewardPassMarker(buttons[2]->transform(), pass.view);
    if (prizes.manager) {
        // The view is filled again each time the tab shows, and before the scroll, so that the
        // selected prize is there to go to.
        prizesTab.OnEnabled.AddListener([scroller = engine::Ref(prizes.manager)](TabLevel*) {
            if (!scroller) return;
            scroller->FillView();
            scroller->GoToSelected();
        });
    }

    Management::Analitycs::DailyStatistic& daily = BuildDailyStatistic();
    if (shop.controller) {
        shopTab.OnEnabled.AddListener([controller = engine::Ref(shop.controller)](TabLevel*) {
            if (controller) controller->showInter();
        });
        shop.controller->OnSuccessfullyBought.AddListener([daily = engine::Ref(&daily)] {
            if (daily) daily->TrackSomePurchase();
        });
    }
    if (shop.backKey) {
        shop.backKey->OnBackClick.AddListener([root = engine::Ref(&root), play = engine::Ref(&play)] {
            if (root && play) root->SetCurrentSubLevel(play.Get());
        });
    }
    root.SetCurrentSubLevel(openShop ? &shopTab : &play);
}

}  // namespace content
