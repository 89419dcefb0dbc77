/*
 * Builds two reward pages, the reward pass and the prize scroller, and registers each as a
 * template that the Build functions instantiate. A page is a root object with its own canvas; the
 * views and the manager on it get their widgets here and drive them through events. Buttons call
 * into those components, and listeners turn the answers back into colours, visibility and
 * scrolling. RegisterRewardScreens has to run before the Build functions, which otherwise return
 * empty results. The pages also load the pass and the prize map by path, so those assets must be
 * registered before a page is instantiated.
 */
#include "content/reward_screens.h"

#include <string>

#include "content/localization_setup.h"
#include "content/reward_assets.h"
#include "content/scene_flow.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/template.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "progression/reward_pass.h"
#include "progression/reward_pass_ui.h"
#include "progression/rewarding_item.h"
#include "progression/rewarding_manager.h"
#include "progression/rewarding_map.h"
#include "progression/rewarding_view.h"

namespace content {

namespace {

using engine::Color;
using engine::Vector2;
using Zorv::Player::Rewards::RewardPassCheckMarker;
using Zorv::Player::Rewards::RewardPassItemUI;
using Zorv::Player::Rewards::RewardPassUI;

constexpr const char* kPassScreenPath = "Screens/RewardPass";
constexpr const char* kPrizeScreenPath = "Screens/PrizeScroller";
constexpr int kScreenCanvasOrder = 1;  // over the menu, under the tab bar
constexpr Color kBackground{0.05f, 0.09f, 0.14f, 1.0f};
constexpr Color kCellOpen{0.12f, 0.22f, 0.32f, 1.0f};
constexpr Color kCellClaimed{0.08f, 0.14f, 0.2f, 1.0f};
constexpr Color kHighlight{0.55f, 0.95f, 0.7f, 1.0f};
constexpr Color kButton{0.35f, 0.85f, 0.55f, 1.0f};
constexpr Color kButtonLabel{0.04f, 0.12f, 0.08f, 1.0f};
constexpr Color kTextColor{0.85f, 0.92f, 1.0f, 1.0f};
constexpr Vector2 kCellSize{170.0f, 220.0f};
constexpr float kCellGap = 20.0f;
constexpr Vector2 kCardSize{200.0f, 240.0f};
constexpr float kCardGap = 24.0f;
constexpr Vector2 kStripSize{1040.0f, 290.0f};
constexpr Vector2 kButtonSize{320.0f, 84.0f};

// Shown while the event runs, hidden by the other.
void ShowWhile(engine::Event<>& shows, engine::Event<>& hides, engine::GameObject& object) {
    // Sets no starting state: until one of the events is raised the object stays as it was built,
    // so callers that want it hidden at first deactivate it themselves.
    shows.AddListener([shown = engine::Ref(&object)] {
        if (shown) shown->SetActive(true);
    });
    hides.AddListener([shown = engine::Ref(&object)] {
        if (shown) shown->SetActive(false);
    });
}

// A full-screen page on its own canvas that keeps pointers from the menu below.
engine::Canvas& BuildPage(engine::GameObject& root, const std::string& name, const std::string& title) {
    engine::Canvas& canvas = BuildOverlayCanvas(name + " Canvas", kScreenCanvasOrder);
    canvas.transform().SetParent(&root.transform(), false);
    engine::Image& background =
        BuildImage("Background", canvas.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, kBackground);
    // Anchors at opposite corners with a zero size delta make the background exactly as large as
    // the canvas at any resolution, which is why it is built with no size of its own.
    auto& rect = engine::RectTransform::Of(background.gameObject());
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    BuildLocalizedText("Title", canvas.transform(), {0.5f, 0.9f}, {900.0f, 80.0f}, title, 56)
        .SetColor(kHighlight);
    return canvas;
}

engine::Button& BuildButton(const std::string& name, engine::Transform& parent, Vector2 anchor,
                            const std::string& phrase, engine::LocalizedText** label = nullptr) {
    engine::Image& face = BuildImage(name, parent, anchor, kButtonSize, kButton, "roundedbox");
    engine::LocalizedText& text =
        BuildLocalizedText("Label", face.transform(), {0.5f, 0.5f}, kButtonSize, phrase, 34);
    text.SetColor(kButtonLabel);
    // The label covers the whole face, so it must let pointers through for them to land on the
    // face, which carries the button.
    text.text()->SetRaycastTarget(false);
    // Handed out for callers that change the phrase later, as the pass page does; others leave the
    // argument out.
    if (label) *label = &text;
    return face.gameObject().AddComponent<engine::Button>();
}

RewardPassItemUI& BuildTierCell(engine::Transform& row, size_t index, size_t count) {
    // Centres the row on its parent. With 3 tiers the width is 3 * 170 + 2 * 20 = 550, so the
    // cells sit at x = -190, 0 and 190. count must be at least 1, as count - 1 is unsigned; the
    // caller's loop does not run for an empty list.
    const float width = static_cast<float>(count) * kCellSize.x + static_cast<float>(count - 1) * kCellGap;
    const float x = -0.5f * width + 0.5f * kCellSize.x + static_cast<float>(index) * (kCellSize.x + kCellGap);
    // The highlight is the root of the cell and everything else is built under its face. It is 10
    // units larger than the face both ways, which leaves a rim of 5 on each side.
    engine::Image& highlight = BuildImage("Tier " + std::to_string(index + 1), row, {0.5f, 0.5f},
                                          kCellSize + Vector2{10.0f, 10.0f}, kHighlight, "roundedbox");
    engine::RectTransform::Of(highlight.gameObject()).SetAnchoredPosition({x, 0.0f});
    engine::GameObject& cellObject = highlight.gameObject();
    auto& cell = cellObject.AddComponent<RewardPassItemUI>();
    engine::Image& face =
        BuildImage("Face", cellObject.transform(), {0.5f, 0.5f}, kCellSize, kCellOpen, "roundedbox");
    engine::Image& icon = BuildImage("Icon", face.transform(), {0.5f, 0.62f}, {90.0f, 90.0f}, Color::white());
    engine::LocalizedText& name =
        BuildLocalizedText("Prize", face.transform(), {0.5f, 0.3f}, {kCellSize.x, 40.0f}, "", 26);
    engine::Text& quantity =
        BuildText("Quantity", face.transform(), {0.5f, 0.15f}, {kCellSize.x, 36.0f}, "", 28);
    quantity.SetColor(kTextColor);
    engine::Text& claimed =
        BuildText("Claimed", face.transform(), {0.5f, 0.88f}, {kCellSize.x, 32.0f}, "\u2713", 30);
    claimed.SetColor(kHighlight);
    // Nothing in a cell reacts to pointers; claiming goes through the page's one button. The casts
    // give the list a common element type.
    for (engine::Graphic* graphic :
         {static_cast<engine::Graphic*>(&face), static_cast<engine::Graphic*>(&icon),
          static_cast<engine::Graphic*>(&quantity), static_cast<engine::Graphic*>(&claimed),
          static_cast<engine::Graphic*>(&highlight)})
        graphic->SetRaycastTarget(false);
    name.text()->SetRaycastTarget(false);
    cell.prizeText = &name;
    cell.quantityText = &quantity;
    cell.icon = &icon;
    // The highlight is the frame around the current tier: the face covers all of it but its rim.
    highlight.SetColor(kHighlight);
    // The frame is hidden by making its colour clear, not by deactivating it: it is the cell's
    // root, so SetActive(false) would take the face, the prize and the cell component with it.
    cell.OnCurrent.AddListener([frame = engine::Ref(&highlight)] {
        if (frame) frame->SetColor(kHighlight);
    });
    cell.OnNotCurrent.AddListener([frame = engine::Ref(&highlight)] {
        if (frame) frame->SetColor(Color::clear());
    });
    // A claimed tier shows in two ways, the darker face set here and the tick switched by
    // ShowWhile below. OnUnClaim undoes both, so a reset cell looks new again.
    cell.OnClaim.AddListener([face = engine::Ref(&face)] {
        if (face) face->SetColor(kCellClaimed);
    });
    cell.OnUnClaim.AddListener([face = engine::Ref(&face)] {
        if (face) face->SetColor(kCellOpen);
    });
    ShowWhile(cell.OnClaim, cell.OnUnClaim, claimed.gameObject());
    // The tick starts hidden, matching the open colour the face was built with.
    claimed.gameObject().SetActive(false);
    return cell;
}

// Puts the view on the page's root, where BuildRewardPassScreen looks for it, then creates the
// widgets and gives them to the view one by one.
void BuildPassScreen(engine::GameObject& root, const RewardPassSpec& spec) {
    engine::Canvas& canvas = BuildPage(root, "Reward Pass", "RewardPass/Title");
    auto& view = root.AddComponent<RewardPassUI>();
    view.key = spec.key;
    view.nextResetHours = spec.nextResetHours;
    engine::GameObject& row = engine::GameObject::Create("Tiers", &canvas.transform());
    PlaceRect(row, {0.5f, 0.58f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, kCellSize.y});
    // Cells are added in the order of spec.tiers, the order MakePass also uses for the pass's
    // lists, so equal indices mean the same tier when both come from the same data.
    for (size_t i = 0; i < spec.tiers.size(); ++i)
        view.items.emplace_back(&BuildTierCell(row.transform(), i, spec.tiers.size()));

    engine::Text& count = BuildText("Count", canvas.transform(), {0.5f, 0.36f}, {400.0f, 50.0f}, "", 36);
    count.SetColor(kTextColor);
    view.count = &count;
    engine::LocalizedText* claimLabel = nullptr;
    engine::Button& claim =
        BuildButton("Claim", canvas.transform(), {0.5f, 0.24f}, "RewardPass/Claim", &claimLabel);
    view.claimPhrase = claimLabel;
    // The timer is started before the reward is paid, so whatever Reward sets off runs after that
    // call. Keep the two in this order.
    claim.onClick.AddListener([pass = engine::Ref(&view)] {
        if (!pass) return;
        pass->StartTimer();
        pass->Reward();
    });
    // The button is left visible as built; it changes when the view first reports whether a
    // current tier exists.
    ShowWhile(view.OnCurrentExists, view.OnCurrentNotExists, claim.gameObject());

    engine::GameObject& timerRow = engine::GameObject::Create("Reset", &canvas.transform());
    PlaceRect(timerRow, {0.5f, 0.13f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 50.0f});
    BuildLocalizedText("Label", timerRow.transform(), {0.3f, 0.5f}, {360.0f, 50.0f}, "RewardPass/ResetIn", 30)
        .SetColor(kTextColor);
    engine::Text& timer = BuildText("Timer", timerRow.transform(), {0.8f, 0.5f}, {200.0f, 50.0f}, "", 32);
    timer.SetColor(kHighlight);
    view.timer = &timer;
    // The caption and the time are children of this row, so switching the row shows and hides them
    // together.
    ShowWhile(view.OnTimerStarted, view.OnTimerCompleted, timerRow);
    timerRow.SetActive(false);
    // Assigned last, when the cells, labels and listeners are already in place.
    // BuildRewardPassMarker later copies it from the view.
    view.rewardPass = engine::Resources::Load<Zorv::Player::Rewards::RewardPass>(kRewardPassPath);
}

// The card is a template because the number of cards follows the prize map: RewardingView gets
// this as its original. The lambda runs for each instance, so the listeners and references below
// belong to that one card.
engine::Template PrizeCard() {
    return engine::Template("Prize Card", [](engine::GameObject& root) {
        auto& card = root.AddComponent<Economy::Rewards::RewardingItem>();
        engine::Image& face = root.AddComponent<engine::Image>();
        face.SetSprite("roundedbox");
        face.SetColor(kCellOpen);
        face.SetRaycastTarget(false);
        // The ring is 12 units larger than the card both ways, so it stands out by 6 on each side.
        // It starts hidden and follows the card's selection events.
        engine::Image& frame = BuildImage("Selected", root.transform(), {0.5f, 0.5f},
                                          kCardSize + Vector2{12.0f, 12.0f}, kHighlight, "ring");
        frame.SetRaycastTarget(false);
        frame.gameObject().SetActive(false);
        ShowWhile(card.OnSelected, card.OnUnSelected, frame.gameObject());
        card.idText = &BuildText("Step", root.transform(), {0.5f, 0.88f}, {kCardSize.x, 36.0f}, "", 28);
        card.image = &BuildImage("Icon", root.transform(), {0.5f, 0.58f}, {96.0f, 96.0f}, Color::white());
        card.nameText = &BuildText("Name", root.transform(), {0.5f, 0.3f}, {kCardSize.x, 36.0f}, "", 28);
        card.descriptionText =
            &BuildText("Amount", root.transform(), {0.5f, 0.14f}, {kCardSize.x, 40.0f}, "", 34);
        // Styles the three texts in one place. Like the rest of the card they ignore pointers, so
        // a drag that starts on a card is left to the strip behind it.
        for (engine::Text* text : {card.idText.Get(), card.nameText.Get(), card.descriptionText.Get()}) {
            text->SetColor(kTextColor);
            text->SetRaycastTarget(false);
        }
        card.image->SetRaycastTarget(false);
    });
}

// The scrollbar and the strip move together: each follows the other's normalised position.
void LinkScrollbar(engine::Slider& bar, engine::ScrollView& strip) {
    // Dragging the bar moves the strip, and the strip's change then comes back to the bar. The
    // second listener sets the value without notifying, which ends the exchange there; a notifying
    // setter would send the value round again.
    bar.onValueChanged.AddListener([strip = engine::Ref(&strip)](float value) {
        if (strip) strip->SetHorizontalNormalizedPosition(value);
    });
    strip.onValueChanged.AddListener([bar = engine::Ref(&bar)](Vector2 position) {
        if (bar) bar->SetValueWithoutNotify(position.x);
    });
}

// Makes a slider serve as the strip's scrollbar. The track holds an inner area, and the handle
// moves within that area, not within the track.
engine::Slider& BuildScrollbar(engine::Transform& parent) {
    engine::Image& track =
        BuildImage("Scrollbar", parent, {0.5f, 0.3f}, {kStripSize.x, 18.0f}, kCellClaimed, "roundedbox");
    auto& bar = track.gameObject().AddComponent<engine::Slider>();
    engine::GameObject& area = engine::GameObject::Create("Handle Area", &track.transform());
    auto& areaRect = engine::RectTransform::Of(area);
    areaRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The area is narrower than the track by one handle: 1040 - 40 = 1000. The handle's centre
    // thus stays 20 units from either end, and its edge meets the end of the track at 0 and 1.
    // Change this together with the handle's width.
    areaRect.SetSizeDelta({-40.0f, 0.0f});
    engine::Image& handle =
        BuildImage("Handle", area.transform(), {0.5f, 0.5f}, {40.0f, 26.0f}, kHighlight, "roundedbox");
    bar.SetHandleRect(&engine::RectTransform::Of(handle.gameObject()));
    return bar;
}

void BuildPrizeScreen(engine::GameObject& root, const PrizeScrollerSpec& spec) {
    engine::Canvas& canvas = BuildPage(root, "Prize Scroller", "Prizes/Title");
    // The object's name comes from the data because the reached step is kept under it; with
    // another name the scroller would no longer find its earlier progress.
    engine::GameObject& holder = engine::GameObject::Create(spec.name, &canvas.transform());
    auto& manager = holder.AddComponent<Economy::Rewards::RewardingManager>();
    manager.rewardingMap = engine::Resources::Load<Economy::Rewards::RewardingMap>(kPrizeMapPath);

    engine::GameObject& viewport = engine::GameObject::Create("Strip", &canvas.transform());
    PlaceRect(viewport, {0.5f, 0.58f}, {0.5f, 0.5f}, {0.0f, 0.0f}, kStripSize);
    // A fully clear image draws nothing but gives the viewport a surface for pointers, so the
    // strip can also be dragged by the gaps between cards.
    viewport.AddComponent<engine::Image>().SetColor(Color::clear());
    auto& scroll = viewport.AddComponent<engine::ScrollView>();
    scroll.horizontal = true;
    scroll.vertical = false;
    engine::GameObject& cards = engine::GameObject::Create("Cards", &viewport.transform());
    engine::RectTransform& cardsRect =
        PlaceRect(cards, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, kCardSize.y});
    auto& grid = cards.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = kCardSize;
    grid.spacing = {kCardGap, kCardGap};
    // The side padding lets the first and the last card reach the middle of the strip: 0.5 * (1040
    // - 200) = 420, so the first card's centre lies at 420 + 100 = 520, half of 1040. Vertically
    // 25 + 240 + 25 fills the strip's height of 290.
    grid.padding = {0.5f * (kStripSize.x - kCardSize.x), 0.5f * (kStripSize.x - kCardSize.x), 25.0f, 25.0f};
    grid.constraint = engine::GridConstraint::FixedColumnCount;
    // As many columns as steps keeps the cards in one row. With no steps the count is still 1, so
    // the grid never gets a column count of zero.
    grid.constraintCount = std::max(1, static_cast<int>(spec.steps.size()));
    scroll.SetContent(&cardsRect);

    auto& view = viewport.AddComponent<Economy::Rewards::RewardingView>();
    view.itemOriginal = PrizeCard();
    view.parent = &cards.transform();
    view.scrollbar = &BuildScrollbar(canvas.transform());
    // Needs the scrollbar assigned on the line above, since it is dereferenced here.
    LinkScrollbar(*view.scrollbar, scroll);
    manager.view = &view;

    engine::Button& claim = BuildButton("Claim", canvas.transform(), {0.5f, 0.16f}, "Prizes/Claim");
    // The click does no more than ask for the claim. Moving on is left to OnClaim below, so a
    // claim that does not raise the event leaves the step where it is.
    claim.onClick.AddListener([scroller = engine::Ref(&manager)] {
        if (scroller) scroller->DoClaim();
    });
    // A paid step moves the ladder on, and the strip to the new step.
    manager.OnClaim.AddListener([scroller = engine::Ref(&manager)] {
        if (!scroller) return;
        // NextStep has to come first: scrolling before it would go to the step that was just paid.
        scroller->NextStep();
        scroller->GoToSelected();
    });
}

}  // namespace

// Registration builds no page. The templates keep copies of their parts of spec, so the caller's
// spec may go away before a page is instantiated.
void RegisterRewardScreens(const RewardsSpec& spec) {
    engine::Resources::RegisterTemplate(
        kPassScreenPath, engine::Template("Reward Pass", [pass = spec.pass](engine::GameObject& root) {
            BuildPassScreen(root, pass);
        }));
    engine::Resources::RegisterTemplate(
        kPrizeScreenPath,
        engine::Template("Prize Scroller", [scroller = spec.prizeScroller](engine::GameObject& root) {
            BuildPrizeScreen(root, scroller);
        }));
}

RewardPassScreen BuildRewardPassScreen() {
    const engine::Template* screen = engine::Resources::LoadTemplate(kPassScreenPath);
    // Without a registered template the result is empty, and its view is null, which
    // BuildRewardPassMarker accepts. Otherwise every call instantiates another page.
    if (!screen) return {};
    engine::GameObject& root = engine::Instantiate(*screen);
    return {&root, root.GetComponent<RewardPassUI>()};
}

// Adds a dot to the tab's button and a component that decides when it shows. A null view, as from
// a page that could not be built, leaves the button unchanged.
void BuildRewardPassMarker(engine::Transform& tabButton, RewardPassUI* view) {
    if (!view) return;
    engine::Image& dot =
        BuildImage("Marker", tabButton, {1.0f, 1.0f}, {24.0f, 24.0f}, {1.0f, 0.35f, 0.3f, 1.0f}, "circle");
    // The dot lies over the button, so it must not catch the pointers meant for it.
    dot.SetRaycastTarget(false);
    auto& marker = tabButton.gameObject().AddComponent<RewardPassCheckMarker>();
    // Copied once from the view, so the view must already have its pass; BuildPassScreen sets it
    // before it returns.
    marker.rewardPass = view->rewardPass;
    marker.rewardPassUI = view;
    marker.checkMarker = &dot.gameObject();
}

PrizeScrollerScreen BuildPrizeScrollerScreen() {
    const engine::Template* screen = engine::Resources::LoadTemplate(kPrizeScreenPath);
    if (!screen) return {};
    engine::GameObject& root = engine::Instantiate(*screen);
    // The manager sits on the holder object below the root, not on the root itself, hence the
    // search through the children; true includes inactive ones.
    return {&root, root.GetComponentInChildren<Economy::Rewards::RewardingManager>(true)};
}

}  // namespace content
