/*
 * Builds the match's overlay in code and hands the player controller what it needs to show status
 * effects. BuildPlayHud makes one canvas and passes its transform to a builder for each block.
 * Most of the builders here create an object under that canvas, pin it to a corner through Corner
 * and attach the component that will drive it. The blocks know nothing of each other and meet only
 * in the shared size constants: the feed's place, for example, is worked out from the height of
 * two purses, so the layout has to be changed as a whole.
 */
#include "content/play_hud.h"

#include <string>

#include "content/booster_assets.h"
#include "content/progression_assets.h"
#include "content/scene_flow.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "microbe/player_controller.h"
#include "progression/coin_manager.h"
#include "progression/coin_viewer.h"
#include "world/game_log.h"
#include "world/influence_state_icon.h"
#include "world/show_fps.h"

namespace content {

namespace {

constexpr int kHudCanvasOrder = 5;
constexpr float kMargin = 24.0f;
constexpr float kPurseHeight = 52.0f;
constexpr float kPurseWidth = 220.0f;
constexpr float kIconSize = 56.0f;
constexpr float kIconSpacing = 8.0f;
constexpr float kFeedWidth = 460.0f;
constexpr float kFeedLineHeight = 38.0f;
constexpr float kFeedSpacing = 4.0f;
constexpr int kFeedFontSize = 28;
constexpr engine::Color kFeedColor{1.0f, 0.85f, 0.6f, 1.0f};
constexpr engine::Vector2 kFpsSize{140.0f, 30.0f};

// A rectangle hung from the top left or top right corner of its parent.
engine::RectTransform& Corner(engine::GameObject& object, engine::Vector2 corner, engine::Vector2 offset,
                              engine::Vector2 size) {
    // The same corner is passed twice, so the offset runs from the parent's corner to the matching
    // corner of the rectangle. On the right a negative x moves it inwards, and at the top a
    // negative y moves it down.
    return PlaceRect(object, corner, corner, offset, size);
}

// The currency's icon and amount, the icon on the right.
void BuildPurse(engine::Transform& canvas, const char* path, int row) {
    auto* currency = engine::Resources::Load<Economy::Coins::CoinManager>(path);
    // A currency that is not found under its path gets no purse. Its row then stays blank, since
    // the other purse's place depends on its own row number alone.
    if (!currency) return;
    engine::GameObject& purse = engine::GameObject::Create("Purse " + currency->coinFullName, &canvas);
    // The height doubles as the step between rows: row 0 hangs at y = -24 and row 1 at -24 - 52 =
    // -76, with no gap between them.
    Corner(purse, {1.0f, 1.0f}, {-kMargin, -kMargin - static_cast<float>(row) * kPurseHeight},
           {kPurseWidth, kPurseHeight});
    engine::Image& icon = BuildImage("Icon", purse.transform(), {1.0f, 0.5f}, {kPurseHeight, kPurseHeight},
                                     currency->coinColor);
    // The icon is anchored to the middle of the right edge, so moving it left by half its width,
    // 26, brings it wholly inside the purse.
    engine::RectTransform::Of(icon.gameObject()).SetAnchoredPosition({-0.5f * kPurseHeight, 0.0f});
    engine::Text& amount = BuildText("Amount", purse.transform(), {0.0f, 0.5f},
                                     {kPurseWidth - kPurseHeight - 8.0f, kPurseHeight}, "0", 34);
    amount.SetAlignment(engine::TextAnchor::MiddleRight);
    amount.SetColor(currency->coinColor);
    // The text is 220 - 52 - 8 = 160 wide and anchored on the left edge. Shifting it right by half
    // of that, 80, makes it fill the purse up to 8 units short of the icon.
    engine::RectTransform::Of(amount.gameObject())
        .SetAnchoredPosition({0.5f * (kPurseWidth - kPurseHeight - 8.0f), 0.0f});

    auto& viewer = purse.AddComponent<Economy::Coins::CoinViewer>();
    viewer.viewType = Economy::Coins::CoinViewType::Purse;
    viewer.manager = currency;
    viewer.icons.emplace_back(&icon);
    viewer.textFields.push_back({&amount, "{0}"});
}

engine::RectTransform& BuildIconRow(engine::Transform& canvas, const std::string& name, int row) {
    engine::GameObject& object = engine::GameObject::Create(name, &canvas);
    // Each row lies one icon and one gap below the last: y = -24 for row 0 and -24 - 64 = -88 for
    // row 1. The width of 6 * 64 = 384 holds six icons side by side, which need 6 * 56 + 5 * 8 =
    // 376.
    engine::RectTransform& rect = Corner(
        object, {0.0f, 1.0f}, {kMargin, -kMargin - static_cast<float>(row) * (kIconSize + kIconSpacing)},
        {6.0f * (kIconSize + kIconSpacing), kIconSize});
    auto& grid = object.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = {kIconSize, kIconSize};
    grid.spacing = {kIconSpacing, kIconSpacing};
    return rect;
}

// A round icon whose ring drains as the effect runs out, in the effect's green or red.
engine::Template StateIconTemplate() {
    return engine::Template("State Icon", [](engine::GameObject& root) {
        auto& back = root.AddComponent<engine::Image>();
        back.SetSprite("circle");
        back.SetColor({0.05f, 0.08f, 0.12f, 0.8f});
        engine::RectTransform::Of(root).SetSizeDelta({kIconSize, kIconSize});
        // The order of creation is the order of drawing: the dark disc on the root, then the
        // sector over it, then the picture. The picture takes 0.7 of the size, which leaves the
        // sector visible round it as a ring.
        engine::Image& sector = BuildImage("Sector", root.transform(), {0.5f, 0.5f}, {kIconSize, kIconSize},
                                           engine::Color::white(), "circle");
        sector.SetType(engine::ImageType::Filled);
        sector.SetFillMethod(engine::FillMethod::Radial360);
        sector.SetFillOrigin(2);  // drains from the top
        engine::Image& picture = BuildImage("Icon", root.transform(), {0.5f, 0.5f},
                                            {0.7f * kIconSize, 0.7f * kIconSize}, engine::Color::white());
        // None of the three images takes pointer input, so a touch on an icon still reaches
        // whatever lies under it.
        for (engine::Image* image : {&back, &sector, &picture}) image->SetRaycastTarget(false);
        auto& icon = root.AddComponent<Zorv::UI::InfluenceStateIcon>();
        icon.icon = &picture;
        icon.sectorCompleted = &sector;
    });
}

// The kill feed under the purses: the newest line on top, each line right-aligned.
void BuildKillFeed(engine::Transform& canvas) {
    engine::GameObject& object = engine::GameObject::Create("Kill Feed", &canvas);
    // The top lies at -24 - 2 * 52 - 8 = -136, just below the second purse. The factor 2 is the
    // number of purses BuildPlayHud makes, so another purse needs it raised.
    Corner(object, {1.0f, 1.0f}, {-kMargin, -kMargin - 2.0f * kPurseHeight - kIconSpacing},
           {kFeedWidth, 0.0f});
    object.AddComponent<engine::VerticalLayoutGroup>().spacing = kFeedSpacing;
    auto& feed = object.AddComponent<UI::Logs::GameLog>();
    feed.parent = &object.transform();
    feed.killMessageOriginal = engine::Template("Kill Line", [](engine::GameObject& root) {
        // The line is as wide as the feed itself, so text aligned to its right edge ends level
        // with the purses above.
        engine::RectTransform::Of(root).SetSizeDelta({kFeedWidth, kFeedLineHeight});
        auto& text = root.AddComponent<engine::Text>();
        text.SetFontSize(kFeedFontSize);
        text.SetAlignment(engine::TextAnchor::MiddleRight);
        text.SetColor(kFeedColor);
        text.SetRaycastTarget(false);
        root.AddComponent<UI::Logs::LogMessage>().SetPhraseName("Match/KillLine");
    });
}

// The frame rate in the lower right corner.
void BuildFrameRate(engine::Transform& canvas) {
    engine::GameObject& object = engine::GameObject::Create("Frame Rate", &canvas);
    Corner(object, {1.0f, 0.0f}, {-kMargin, kMargin}, kFpsSize);
    auto& text = object.AddComponent<engine::Text>();
    text.SetFontSize(20);
    text.SetAlignment(engine::TextAnchor::LowerRight);
    text.SetColor({1.0f, 1.0f, 1.0f, 0.6f});
    text.SetRaycastTarget(false);
    object.AddComponent<UI::ShowFPS>().FPSText = &text;
}

}  // namespace

void BuildPlayHud(Zorv::Microbes::Control::PlayerController& control) {
    engine::Canvas& canvas = BuildOverlayCanvas("HUD", kHudCanvasOrder);
    BuildPurse(canvas.transform(), kPlasmaPath, 0);
    BuildPurse(canvas.transform(), kGenesPath, 1);
    // The controller gets the two rows as parents and, below, the template of the icons to put in
    // them. The rows differ in name and row number only; which effect goes where is left to the
    // controller.
    control.goodStateIconParent = &BuildIconRow(canvas.transform(), "Good Effects", 0);
    control.badStateIconParent = &BuildIconRow(canvas.transform(), "Bad Effects", 1);
    control.stateIconOriginal = StateIconTemplate();
    BuildKillFeed(canvas.transform());
    BuildFrameRate(canvas.transform());
    BuildBoosterListeners(canvas.transform(), {0.0f, -kMargin});
}

}  // namespace content
