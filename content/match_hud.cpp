/*
 * Builds the match HUD in two layers: a world-space canvas that holds the HP bars and name labels,
 * and a screen overlay with the level badge and the player's HP and XP bars. BuildMatchHud creates
 * the world canvas first, since the bar and label components both take it as the parent for their
 * copies. The templates describe one bar and one label, and those components receive them as
 * originals. AttachNameLabel is called per microbe and ties its label to two of the microbe's
 * events.
 */
#include "content/match_hud.h"

#include <cmath>

#include "content/physics_layers.h"
#include "content/scene_flow.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/advanced_text.h"
#include "foundation/progress_bar.h"
#include "microbe/item.h"
#include "microbe/microbe.h"
#include "microbe/microbe_detector.h"
#include "progression/level_manager.h"
#include "world/attach_microbe_description.h"
#include "world/microbe_description_manager.h"
#include "world/microbe_description_panel.h"
#include "world/microbe_hp_showing.h"
#include "world/status_bar.h"
#include "world/time_jump_controller.h"

namespace content {

namespace {

using Zorv::Microbes::Microbe;

constexpr int kStatusCanvasOrder = 6;
constexpr float kWidestAspect = 21.0f / 9.0f;  // of the windows whose view the detector covers
constexpr float kWorldHudDepth = -1.0f;        // in front of the bodies
// World units.
constexpr engine::Vector2 kHPBarSize{1.8f, 0.2f};
constexpr float kLabelDrop = 2.1f;                    // the name under the microbe's centre
// The label's text is laid out in canvas units and then shrunk: 240 x 32 becomes 4.8 x 0.64 world
// units, and the font size of 24 becomes 0.48.
constexpr float kTextScale = 0.02f;                   // world units per canvas unit of a text
constexpr engine::Vector2 kLabelSize{240.0f, 32.0f};  // canvas units
constexpr int kLabelFontSize = 24;
// Screen units of the 1280 x 720 layout.
constexpr float kStatusMargin = 20.0f;
constexpr float kBadgeSize = 64.0f;
constexpr float kStatusBarWidth = 340.0f;
constexpr float kHPHeight = 24.0f;
constexpr float kXPHeight = 12.0f;

// A bar whose fill image grows from the left over a darker back.
ProgressBar& BuildBar(engine::GameObject& object, engine::Vector2 size, engine::Color fill) {
    // The back is an image on the object itself and the fill is a child of the same size, so the
    // fill draws over the back and covers it when full.
    auto& back = object.AddComponent<engine::Image>();
    back.SetColor({0.02f, 0.04f, 0.07f, 0.6f});
    back.SetRaycastTarget(false);
    engine::RectTransform::Of(object).SetSizeDelta(size);
    engine::Image& bar = BuildImage("Fill", object.transform(), {0.5f, 0.5f}, size, fill);
    // A filled image is cut off at its fill amount and keeps its rect, so the bar shortens without
    // being squeezed or moved.
    bar.SetType(engine::ImageType::Filled);
    bar.SetFillMethod(engine::FillMethod::Horizontal);
    bar.SetRaycastTarget(false);
    // The component sits on the bar's root. Its text field stays unset here; a caller that wants a
    // number on the bar sets it afterwards.
    auto& progress = object.AddComponent<ProgressBar>();
    progress.bar = &bar;
    return progress;
}

// The canvas has no size of its own, so any anchor on it falls on the same point and a child's
// position is a plain offset in world units.
engine::Canvas& BuildWorldHud(engine::Camera& camera) {
    auto& canvas = engine::GameObject::Create("World HUD").AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::CanvasRenderMode::WorldSpace);
    canvas.SetWorldCamera(&camera);
    canvas.transform().SetPosition({0.0f, 0.0f, kWorldHudDepth});
    engine::RectTransform::Of(canvas.gameObject()).SetSizeDelta({0.0f, 0.0f});
    return canvas;
}

}  // namespace

engine::Template HPBarTemplate() {
    return engine::Template("HP Bar", [](engine::GameObject& root) {
        BuildBar(root, kHPBarSize, {0.95f, 0.35f, 0.3f, 0.95f});
        root.SetActive(false);  // switched on by the copy that shows a microbe
    });
}

namespace {

// The HP-detector item on the player: its zone covers whatever the camera can see. It reports
// bodies only, so it sits on the detector layer, clear of the food and bites in view.
void BuildHPDetector(Microbe& player, float viewSize) {
    // The detector is a child of the player, so its zone moves along and stays centred on the
    // player.
    engine::GameObject& object = engine::GameObject::Create("HP Detector", &player.transform());
    auto& item = object.AddComponent<Zorv::Microbes::Items::Item>();
    item.microbe = &player;
    engine::GameObject& zone = engine::GameObject::Create("hpdetectZone", &object.transform());
    // The layer is set on the zone, the object that carries the collider; the parent item has
    // none.
    PutOnLayer(zone, kDetectorLayer);
    auto& trigger = zone.AddComponent<engine::CircleCollider2D>();
    trigger.SetIsTrigger(true);
    // The radius reaches the corner of the widest view. Half the height is viewSize and half the
    // width is viewSize times 21/9, so the diagonal is about 2.54 times viewSize: a size of 10
    // gives 25.4. It is set once, from the size passed in.
    trigger.SetRadius(viewSize * std::sqrt(1.0f + kWidestAspect * kWidestAspect));
    zone.AddComponent<Zorv::Microbes::Items::MicrobeDetector>().item = &item;
}

}  // namespace

engine::Template NameLabelTemplate() {
    return engine::Template("Name Label", [](engine::GameObject& root) {
        auto& panel = root.AddComponent<Zorv::Microbes::Descriptions::MicrobeDescriptionPanel>();
        engine::RectTransform::Of(root).SetSizeDelta({0.0f, 0.0f});
        engine::Text& name =
            BuildText("Nickname", root.transform(), {0.5f, 0.5f}, kLabelSize, "", kLabelFontSize);
        name.SetColor({0.9f, 0.95f, 1.0f, 0.85f});
        name.SetRaycastTarget(false);
        // The scale is on the text and not on the root, so the drop below stays in world units.
        name.transform().SetLocalScale({kTextScale, kTextScale, 1.0f});
        engine::RectTransform::Of(name.gameObject()).SetAnchoredPosition({0.0f, -kLabelDrop});
        // The text starts empty; the panel gets it here as the field for the name.
        panel.nickname = &name;
    });
}

namespace {

// The level in a badge, the HP bar and under it the XP bar, at the bottom of the screen.
void BuildStatusBar(Microbe& player, Zorv::Player::Progress::LevelManager* levels) {
    engine::Canvas& canvas = BuildOverlayCanvas("Status", kStatusCanvasOrder);
    engine::GameObject& panel = engine::GameObject::Create("Status Bar", &canvas.transform());
    // The badge, a gap of 8 and the bars add up to 64 + 8 + 340 = 412. The bars are aligned to the
    // panel's right edge, which leaves the gap beside the badge.
    const float width = kBadgeSize + 8.0f + kStatusBarWidth;
    PlaceRect(panel, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, kStatusMargin}, {width, kBadgeSize});
    auto& status = panel.AddComponent<Zorv::UI::StatusBar>();

    engine::Image& badge = BuildImage("Level Badge", panel.transform(), {0.0f, 0.5f},
                                      {kBadgeSize, kBadgeSize}, {0.1f, 0.2f, 0.3f, 0.9f}, "circle");
    badge.SetRaycastTarget(false);
    // The badge is anchored by its centre to the panel's left edge, so half its size, 32, brings
    // it inside.
    engine::RectTransform::Of(badge.gameObject()).SetAnchoredPosition({0.5f * kBadgeSize, 0.0f});
    engine::Text& level =
        BuildText("Level", badge.transform(), {0.5f, 0.5f}, {kBadgeSize, kBadgeSize}, "1", 26);
    level.SetFontStyle(engine::FontStyle::Bold);

    engine::GameObject& hpObject = engine::GameObject::Create("HP", &panel.transform());
    ProgressBar& hp = BuildBar(hpObject, {kStatusBarWidth, kHPHeight}, {0.35f, 0.85f, 0.55f, 1.0f});
    // PlaceRect follows BuildBar, which sets a size but no place. In the panel's height of 64 the
    // HP bar covers 8 to 32 from the top and the XP bar 42 to 54, so 10 units stay free between
    // them.
    PlaceRect(hpObject, {1.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -8.0f}, {kStatusBarWidth, kHPHeight});
    hp.text = &BuildText("HP Text", hpObject.transform(), {0.5f, 0.5f}, {kStatusBarWidth, kHPHeight}, "", 18);
    engine::GameObject& xpObject = engine::GameObject::Create("XP", &panel.transform());
    ProgressBar& xp = BuildBar(xpObject, {kStatusBarWidth, kXPHeight}, {0.95f, 0.8f, 0.3f, 1.0f});
    PlaceRect(xpObject, {1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 10.0f}, {kStatusBarWidth, kXPHeight});

    // The status bar is handed this wrapper around the level text, not the text itself, so the
    // wrapper needs its field set.
    auto& announced = level.gameObject().AddComponent<UI::AdvancedText>();
    announced.field = &level;
    status.levelText = &announced;
    status.HPBar = &hp;
    status.XPBar = &xp;
    status.levelManager = levels;
    status.microbe = &player;
    // The XP bar is also fed by the event: the value the status bar raises goes straight into the
    // bar's SetValue.
    status.OnXPChanged.AddListener(&xp, &ProgressBar::SetValue);
}

void BuildSlowMotion(Microbe& player) {
    engine::GameObject& object = engine::GameObject::Create("Time Controller");
    object.SetActive(false);  // the player is known when it wakes
    object.AddComponent<Zorv::UI::Controller>().player = &player;
    object.SetActive(true);
}

}  // namespace

void BuildMatchHud(Microbe& player, Zorv::Player::Progress::LevelManager* levels, engine::Camera& camera,
                   float viewSize) {
    engine::Canvas& world = BuildWorldHud(camera);
    auto& bars = player.gameObject().AddComponent<UI::MicrobeHPShowing>();
    // Bars are copied under the world canvas and not under a microbe, so they do not inherit a
    // microbe's rotation or scale.
    bars.original = HPBarTemplate();
    bars.originalParent = &world.transform();
    BuildHPDetector(player, viewSize);

    auto& labels = engine::GameObject::Create("Name Labels")
                       .AddComponent<Zorv::Microbes::Descriptions::MicrobeDescriptionManager>();
    labels.original = NameLabelTemplate();
    labels.parent = &world.transform();

    BuildStatusBar(player, levels);
    BuildSlowMotion(player);
}

// Call this before the microbe's skin is initialised, because the label is requested from that
// event. Both listeners hold a Ref to the asker and do nothing once it is gone.
void AttachNameLabel(Microbe& microbe) {
    using Zorv::Microbes::Descriptions::AttachMicrobeDescription;
    auto& asker = microbe.gameObject().AddComponent<AttachMicrobeDescription>();
    asker.microbe = &microbe;
    microbe.OnSkinInitialized.AddListener([ask = engine::Ref(&asker)](Microbe*, auto*) {
        if (ask) ask->Attach();
    });
    microbe.OnDestroyEvent.AddListener([ask = engine::Ref(&asker)](Microbe* destroyed) {
        if (!ask) return;
        // A microbe may be destroyed before it has a label; the description is then empty and
        // there is nothing to tell.
        if (auto* label = ask->description.Get()) label->OnMicrobeDestroyed(destroyed);
    });
}

}  // namespace content
