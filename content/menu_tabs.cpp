#include "content/menu_tabs.h"

#include <string>

#include "content/localization_setup.h"
#include "content/scene_flow.h"
#include "content/shop_screen.h"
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
#include "progression/shop_controller.h"

namespace content {

namespace {

using UI::Tabs::TabLevel;

constexpr int kTabBarOrder = 2;  // over the shop, under its dialogs
constexpr engine::Vector2 kTabSize{250.0f, 58.0f};
constexpr float kTabGap = 16.0f;
constexpr float kTabBarHeight = 72.0f;
constexpr engine::Color kBar{0.05f, 0.1f, 0.16f, 0.96f};
constexpr engine::Color kTabShown{0.35f, 0.85f, 0.55f, 1.0f};
constexpr engine::Color kTabHidden{0.12f, 0.22f, 0.32f, 1.0f};
constexpr engine::Color kLabelShown{0.04f, 0.12f, 0.08f, 1.0f};
constexpr engine::Color kLabelHidden{0.75f, 0.85f, 0.95f, 1.0f};

TabLevel& BuildTab(const std::string& name, TabLevel& root, const std::vector<engine::GameObject*>& page) {
    auto& tab = engine::GameObject::Create(name, &root.transform()).AddComponent<TabLevel>();
    for (engine::GameObject* object : page) tab.activatedObjects.emplace_back(object);
    root.subLevels.emplace_back(&tab);
    return tab;
}

// A tab's button: lit while its tab shows, and selecting it when clicked.
void BuildTabButton(engine::Transform& bar, TabLevel& root, TabLevel& tab, float x,
                    const std::string& phrase) {
    engine::Image& face =
        BuildImage(tab.gameObject().name + " Button", bar, {0.5f, 0.5f}, kTabSize, kTabHidden, "roundedbox");
    engine::RectTransform::Of(face.gameObject()).SetAnchoredPosition({x, 0.0f});
    engine::LocalizedText& label =
        BuildLocalizedText("Label", face.transform(), {0.5f, 0.5f}, kTabSize, phrase, 32);
    label.text()->SetFontStyle(engine::FontStyle::Bold);
    label.text()->SetRaycastTarget(false);
    label.SetColor(kLabelHidden);
    face.gameObject().AddComponent<engine::Button>().onClick.AddListener(
        [root = engine::Ref(&root), tab = engine::Ref(&tab)] {
            if (root && tab) root->SetCurrentSubLevel(tab.Get());
        });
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
}

}  // namespace

void BuildMenuTabs(const std::vector<engine::GameObject*>& playPage, bool openShop) {
    const ShopScreen shop = BuildShop();
    auto& root = engine::GameObject::Create("Menu Tabs").AddComponent<TabLevel>();
    TabLevel& play = BuildTab("Play Tab", root, playPage);
    TabLevel& shopTab = BuildTab("Shop Tab", root, {shop.root});
    // Built with the scene, the tabs first show on its first frame: the other one's page is
    // hidden here.
    TabLevel& hidden = openShop ? play : shopTab;
    hidden.SetEnabled(false);
    for (const auto& object : hidden.activatedObjects) {
        if (object) object->SetActive(false);
    }

    engine::Canvas& canvas = BuildOverlayCanvas("Tab Bar", kTabBarOrder);
    engine::Image& bar = BuildImage("Bar", canvas.transform(), {0.5f, 0.0f}, {0.0f, kTabBarHeight}, kBar);
    auto& barRect = engine::RectTransform::Of(bar.gameObject());
    barRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    barRect.SetPivot({0.5f, 0.0f});
    barRect.SetSizeDelta({0.0f, kTabBarHeight});
    barRect.SetAnchoredPosition({0.0f, 0.0f});
    const float offset = 0.5f * (kTabSize.x + kTabGap);
    BuildTabButton(bar.transform(), root, play, -offset, "Menu/Tab/Play");
    BuildTabButton(bar.transform(), root, shopTab, offset, "Menu/Tab/Shop");

    if (shop.controller) {
        shopTab.OnEnabled.AddListener([controller = engine::Ref(shop.controller)](TabLevel*) {
            if (controller) controller->showInter();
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
