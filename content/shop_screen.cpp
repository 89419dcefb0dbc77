/*
 * Registers the shop's products and its screen template, and builds the screen from code.
 * RegisterShop reads and checks the products, registers an asset for those whose item is known and
 * a template holding copies of their looks; BuildShop instantiates that template. BuildShopScreen
 * makes the controller, shared with the builders through Parts, and two canvases: the list with
 * header, purses and cards, and the dialogs above it. A click on a card selects its entry in the
 * controller, whose event opens the purchase page, and the page's buttons call back into the
 * controller. Listeners hold engine::Ref handles and test them before use.
 */
#include "content/shop_screen.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "content/booster_assets.h"
#include "content/customisation_assets.h"
#include "content/customisation_data.h"
#include "content/localization_setup.h"
#include "content/play_data.h"
#include "content/progression_assets.h"
#include "content/scene_flow.h"
#include "content/shop_data.h"
#include "customisation/skin_editor.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/tween/property_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dialog.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "foundation/back_key.h"
#include "progression/booster_listener.h"
#include "progression/booster_manager.h"
#include "progression/booster_shop_item.h"
#include "progression/coin_manager.h"
#include "progression/coin_viewer.h"
#include "progression/exchange_dialog.h"
#include "progression/product.h"
#include "progression/purchase_dialog.h"
#include "progression/shop_controller.h"
#include "progression/shop_item.h"

namespace content {

namespace {

using Economy::Coins::CoinManager;
using Economy::Products::ItemProduct;
using Economy::Products::Product;
using engine::Color;
using engine::Vector2;
namespace Boosters = Zorv::Player::Progress::Boosters;

constexpr const char* kShopTemplatePath = "UI/Shop";
constexpr int kShopCanvasOrder = 1;
// Higher than the list's canvas, so an open dialog covers the cards and the header.
constexpr int kDialogCanvasOrder = 3;

constexpr float kHeaderHeight = 96.0f;
// The header's 96 and a gap of 12.
constexpr float kListTop = 108.0f;
constexpr float kListBottom = 76.0f;  // the tab bar lies under it
constexpr float kListSide = 60.0f;
constexpr int kColumns = 4;  // the locked notices pick a side by quarters of the list
// Four cards, three gaps and the grid's side padding take 4 * 260 + 3 * 28 + 2 * 14 = 1152 of the
// 1160 units left between the list's sides in a layout 1280 wide. A wider card or gap needs fewer
// columns or narrower sides.
constexpr Vector2 kCardSize{260.0f, 300.0f};
constexpr float kCardGap = 28.0f;
constexpr Vector2 kPageSize{470.0f, 540.0f};
// In a layout 720 high the page reaches from -12 - 270 = -282 up to -12 + 270 = 258. That is just
// inside the list's lower edge at -360 + 76 = -284 and the header's at 360 - 96 = 264.
constexpr float kPageY = -12.0f;  // between the header and the tab bar
constexpr float kPageSlide = 0.25f;
constexpr float kNoticeIn = 0.15f;
constexpr float kNoticeHold = 1.4f;
constexpr float kNoticeOut = 0.35f;

constexpr Color kBackground{0.035f, 0.07f, 0.115f, 1.0f};
constexpr Color kHeader{0.06f, 0.12f, 0.19f, 1.0f};
constexpr Color kCard{0.09f, 0.16f, 0.25f, 1.0f};
constexpr Color kCardGlow{0.45f, 0.95f, 0.7f, 1.0f};
constexpr Color kPedestal{0.14f, 0.24f, 0.36f, 1.0f};
constexpr Color kPill{0.04f, 0.09f, 0.15f, 1.0f};
constexpr Color kText{0.9f, 0.96f, 1.0f, 1.0f};
constexpr Color kSoftText{0.58f, 0.7f, 0.82f, 1.0f};
constexpr Color kAccent{0.35f, 0.85f, 0.55f, 1.0f};
constexpr Color kSell{0.95f, 0.62f, 0.28f, 1.0f};
constexpr Color kDark{0.04f, 0.1f, 0.07f, 1.0f};
constexpr Color kNotice{0.92f, 0.33f, 0.3f, 1.0f};
constexpr Color kPanel{0.07f, 0.13f, 0.21f, 1.0f};

// The look of one product's item, for its card and page.
struct ItemLook {
    // Copies, not references: the asset and template functions that capture a look go on existing
    // after RegisterShop's own lists are gone.
    ProductSpec product;
    ItemSpec item;
    Color color = Color::white();
};

// Stretched over its parent, the given distances inside its edges.
engine::RectTransform& Stretch(engine::GameObject& object, float left, float right, float top, float bottom) {
    auto& rect = engine::RectTransform::Of(object);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetOffsetMin({left, bottom});
    // The maximum offset is measured from the parent's top right corner, so insets are negated: 60
    // from the right and 108 from the top become {-60, -108}.
    rect.SetOffsetMax({-right, -top});
    return rect;
}

// A picture that lets the pointer through. Card pictures and pills lie over the face or button
// that takes the click, and would catch it if they were raycast targets.
engine::Image& Decoration(const std::string& name, engine::Transform& parent, Vector2 anchor, Vector2 size,
                          Color color, const std::string& sprite = "roundedbox") {
    engine::Image& image = BuildImage(name, parent, anchor, size, color, sprite);
    image.SetRaycastTarget(false);
    return image;
}

// Takes a phrase name, not finished text. Colour is set on the LocalizedText, while alignment and
// raycasting belong to the Text beneath it.
engine::LocalizedText& Label(const std::string& name, engine::Transform& parent, Vector2 anchor, Vector2 size,
                             const std::string& phrase, int fontSize, Color color,
                             engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    engine::LocalizedText& label = BuildLocalizedText(name, parent, anchor, size, phrase, fontSize);
    label.SetColor(color);
    label.text()->SetAlignment(alignment);
    label.text()->SetRaycastTarget(false);
    return label;
}

// Unlike a Decoration, the face stays a raycast target, because it is what the pointer hits for
// this button.
engine::Button& RoundButton(const std::string& name, engine::Transform& parent, Vector2 anchor, Vector2 size,
                            Color color) {
    engine::Image& face = BuildImage(name, parent, anchor, size, color, "roundedbox");
    return face.gameObject().AddComponent<engine::Button>();
}

// A plus or minus drawn with bars, no text.
void Sign(engine::Transform& parent, bool plus, float size, Color color) {
    // The bars are 22 percent as thick as they are long: a sign of size 26 has bars 5.72 thick.
    Decoration("Bar", parent, {0.5f, 0.5f}, {size, size * 0.22f}, color, "");
    if (plus) Decoration("Bar", parent, {0.5f, 0.5f}, {size * 0.22f, size}, color, "");
}

// An amount of a currency with its icon on the left; the viewer keeps both.
Economy::Coins::CoinViewer& Amount(engine::GameObject& holder, CoinManager* currency, float height,
                                   int fontSize, Economy::Coins::CoinViewType type) {
    auto& rect = engine::RectTransform::Of(holder);
    // The holder must have its final size before this call, since the icon and text are laid out
    // from its width once.
    const float width = rect.sizeDelta().x;
    // A currency that could not be loaded gives a white icon instead of a null access.
    engine::Image& icon =
        Decoration("Icon", holder.transform(), {0.0f, 0.5f}, {height * 0.72f, height * 0.72f},
                   currency ? currency->coinColor : Color::white(), "");
    engine::RectTransform::Of(icon.gameObject()).SetAnchoredPosition({height * 0.55f, 0.0f});
    engine::Text& amount =
        BuildText("Amount", holder.transform(), {0.0f, 0.5f}, {width - height * 1.1f, height}, "0", fontSize);
    amount.SetAlignment(engine::TextAnchor::MiddleLeft);
    amount.SetFontStyle(engine::FontStyle::Bold);
    amount.SetRaycastTarget(false);
    // The text starts right of the icon, at 1.1 heights, and its offset is that of its centre. For
    // a pill 190 by 48 it starts at 52.8, is 137.2 wide and is centred at 52.8 + 68.6 = 121.4.
    engine::RectTransform::Of(amount.gameObject())
        .SetAnchoredPosition({height * 1.1f + 0.5f * (width - height * 1.1f), 0.0f});
    auto& viewer = holder.AddComponent<Economy::Coins::CoinViewer>();
    viewer.viewType = type;
    viewer.manager = currency;
    viewer.icons.emplace_back(&icon);
    viewer.textFields.push_back({&amount, "{0}"});
    viewer.normalColor = kText;
    amount.SetColor(kText);
    return viewer;
}

engine::Image& ItemPicture(engine::Transform& parent, const ItemLook& look, Vector2 anchor, float box) {
    const Vector2 size = look.item.size;
    // Scales the longer side to the box and keeps the proportions: an item of size 2 by 1 in a box
    // of 108 gets the scale 54 and becomes 108 by 54. The 0.01 keeps an item of zero size from
    // dividing by zero.
    const float scale = box / std::max({size.x, size.y, 0.01f});
    engine::Image& picture =
        Decoration("Picture", parent, anchor, {size.x * scale, size.y * scale}, look.color, "");
    // Polygons are made for their number of sides. With fewer than three there is no such shape,
    // and the name is used like that of another sprite.
    if (look.item.sprite == "polygon" && look.item.sides >= 3) {
        picture.SetSprite(engine::Sprites::Polygon(look.item.sides));
    } else {
        picture.SetSprite(look.item.sprite);
    }
    return picture;
}

CoinManager* CurrencyOf(const std::string& name) {
    // Names other than "genes" fall to plasma. ReadPrice has already reported those that are
    // neither.
    return engine::Resources::Load<CoinManager>(name == "genes" ? kGenesPath : kPlasmaPath);
}

// The page's description content: the item large on its pedestal, with its DNA cost.
engine::Template DescriptionTemplate(const ItemLook& look) {
    // The look is captured by value because the template is used long after the caller's look is
    // gone.
    return engine::Template("Description " + look.item.name, [look](engine::GameObject& root) {
        engine::RectTransform& rect = engine::RectTransform::Of(root);
        // Hangs from the top centre of its parent. The size matches the page's description
        // scroller, 420 by 200, so the content fills it exactly.
        rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect.SetPivot({0.5f, 1.0f});
        rect.SetSizeDelta({420.0f, 200.0f});
        rect.SetAnchoredPosition({0.0f, 0.0f});
        Decoration("Pedestal", root.transform(), {0.5f, 0.6f}, {150.0f, 150.0f}, kPedestal, "circle");
        ItemPicture(root.transform(), look, {0.5f, 0.6f}, 108.0f);
        engine::LocalizedText& dna =
            Label("DNA", root.transform(), {0.5f, 0.08f}, {400.0f, 32.0f}, "Shop/DNA", 24, kSoftText);
        // Fills the phrase's first argument with the item's cost.
        dna.SetArgument(0, std::to_string(look.item.dna));
    });
}

// What the builders share while the screen goes up.
struct Parts {
    // Set before the page and the list are built, since both connect themselves to it. The grid is
    // set by BuildList before the first card.
    UI::Shop::ShopController* controller = nullptr;
    UI::Shop::PurchaseDialog* page = nullptr;
    engine::Dialog* pageDialog = nullptr;
    engine::RectTransform* grid = nullptr;
};

// A product's card: its picture on a pedestal, the count owned, its name and price, and the
// entry of type Entry that shows them; a click selects the entry.
template <class Entry>
Entry& BuildProductCard(Parts& parts, const std::string& name, Product& product,
                        const std::function<void(engine::Transform&)>& picture) {
    // Needs parts.grid: the card becomes its child, and the layout group there gives it a place.
    engine::GameObject& card = engine::GameObject::Create("Card " + name, &parts.grid->transform());
    engine::RectTransform::Of(card).SetSizeDelta(kCardSize);
    // Created before the face so that it lies behind it. Being 12 larger each way, it shows as a
    // rim 6 wide, and it stays off until the entry is selected.
    engine::Image& glow =
        Decoration("Glow", card.transform(), {0.5f, 0.5f}, kCardSize + Vector2{12.0f, 12.0f}, kCardGlow);
    glow.SetEnabled(false);
    // Made with BuildImage and not Decoration, so this is the part of the card that takes the
    // pointer.
    engine::Image& face = BuildImage("Face", card.transform(), {0.5f, 0.5f}, kCardSize, kCard, "roundedbox");
    Decoration("Pedestal", card.transform(), {0.5f, 0.6f}, {150.0f, 150.0f}, kPedestal, "circle");
    picture(card.transform());
    Label("Owned", card.transform(), {0.36f, 0.92f}, {170.0f, 30.0f}, "Shop/Owned", 20, kSoftText,
          engine::TextAnchor::MiddleRight);
    engine::Text& count = BuildText("Count", card.transform(), {0.84f, 0.92f}, {64.0f, 30.0f}, "0", 22);
    count.SetAlignment(engine::TextAnchor::MiddleLeft);
    count.SetFontStyle(engine::FontStyle::Bold);
    count.SetColor(kText);
    count.SetRaycastTarget(false);
    engine::LocalizedText& title =
        Label("Name", card.transform(), {0.5f, 0.29f}, {240.0f, 40.0f}, product.Name(), 30, kText);
    title.text()->SetFontStyle(engine::FontStyle::Bold);

    engine::Image& pill = Decoration("Price", card.transform(), {0.5f, 0.11f}, {190.0f, 48.0f}, kPill);
    const auto& prices = product.prices.prices;
    // The card shows the first price, the one the shop pays with. A product without prices gets a
    // viewer without a currency.
    CoinManager* currency = prices.empty() ? nullptr : prices[0].coinManager.Get();
    auto& viewer = Amount(pill.gameObject(), currency, 48.0f, 26, Economy::Coins::CoinViewType::Price);

    // Entry must be ShopItem or derive from it: the click listener below holds it as a ShopItem.
    auto& item = card.AddComponent<Entry>();
    item.product = &product;
    item.price = &viewer;
    item.count = &count;
    item.nameText = &title;
    auto& button = card.AddComponent<engine::Button>();
    // The button sits on the card's root, which has no picture of its own, so it is given the face
    // as its graphic.
    button.SetTargetGraphic(&face);
    // The entry is marked as selected before the controller is told of it; keep this order when
    // changing the listener.
    button.onClick.AddListener(
        [entry = engine::Ref<UI::Shop::ShopItem>(&item), shop = engine::Ref(parts.controller)] {
            if (!entry || !shop) return;
            entry->SetSelected(true);
            shop->SelectItem(entry.Get());
        });
    // The glow follows the entry's own events and not the click, so it also answers to a selection
    // changed from elsewhere, for example when the page closes.
    item.OnSelected.AddListener([glow = engine::Ref(&glow)](UI::Shop::ShopItem*) {
        if (glow) glow->SetEnabled(true);
    });
    item.OnUnSelected.AddListener([glow = engine::Ref(&glow)](UI::Shop::ShopItem*) {
        if (glow) glow->SetEnabled(false);
    });
    return item;
}

void BuildCard(Parts& parts, const ItemLook& look) {
    auto* product = engine::Resources::Load<ItemProduct>(ProductPath(look.item.name));
    // An item whose product cannot be loaded gets no card, and the other cards are still built.
    if (!product) return;
    // Capturing the look by reference is enough here: the function is called while the card is
    // being built and is not kept.
    BuildProductCard<UI::Shop::ShopItem>(parts, look.item.name, *product, [&look](engine::Transform& card) {
        ItemPicture(card, look, {0.5f, 0.6f}, 104.0f);
    });
}

// A booster's card: its length over the picture and a button that starts one owned copy.
void BuildBoosterCard(Parts& parts, Boosters::BaseBooster& booster) {
    auto* product = engine::Resources::Load<Product>(BoosterProductPath(booster.key));
    // A booster without a registered product is left out of the list.
    if (!product) return;
    auto picture = [&booster](engine::Transform& card) {
        Decoration("Picture", card, {0.5f, 0.6f}, {96.0f, 96.0f}, booster.color, "").SetSprite(booster.image);
    };
    // The shared card comes first; the time label, the activator and the start button are then
    // added over it.
    auto& entry = BuildProductCard<UI::Shop::BoosterShopItem>(parts, booster.key, *product, picture);
    entry.booster = &booster;
    entry.time =
        &Label("Time", entry.transform(), {0.5f, 0.79f}, {200.0f, 28.0f}, "Booster/Minutes", 20, kSoftText);
    // The activator lives on the card itself, so it goes away together with the entry that uses
    // it.
    auto& activator = entry.gameObject().AddComponent<Boosters::BoostActivator>();
    entry.boostActivator = &activator;
    // Created after the face, so it lies over it and takes the pointer there instead of the card.
    engine::Button& start =
        RoundButton("Activate", entry.transform(), {0.5f, 0.44f}, {170.0f, 40.0f}, kAccent);
    Label("Label", start.transform(), {0.5f, 0.5f}, {170.0f, 40.0f}, "Booster/Activate", 22, kDark);
    // One owned copy is spent by each start.
    start.onClick.AddListener([item = engine::Ref(&entry), activator = engine::Ref(&activator)] {
        // Without an owned copy nothing starts, which also keeps the count from falling below
        // zero.
        if (!item || !activator || !item->product || item->product->Count() <= 0) return;
        // Must come before Activate, so that the activator is set up from this entry when it
        // starts.
        item->ApplyToBoostActivator();
        activator->Activate();
    });
    // The copy is taken when the activator reports a start and not in the click listener, so a
    // click that leads to no start costs nothing.
    activator.OnActivate.AddListener([owned = engine::Ref(product)] {
        if (owned) owned->SetCount(owned->Count() - 1);
    });
}

void BuildBoosterCards(Parts& parts) {
    auto* manager = engine::Resources::Load<Boosters::BoosterManager>(kBoosterManagerPath);
    // Without a manager the shop simply shows no boosters.
    if (!manager) return;
    for (const auto& list : manager->lists) {
        for (Boosters::BaseBooster* booster : list->Boosters()) BuildBoosterCard(parts, *booster);
    }
}

// The notice of one quarter: a bubble on the entry's inner side, below it for the upper
// rows and above it for the lower ones. It fades in, holds and fades out when shown.
engine::Animator& BuildNotice(engine::RectTransform& grid, const std::string& corner, Vector2 bubbleOffset) {
    engine::GameObject& notice = engine::GameObject::Create("Notice " + corner, &grid.transform());
    // The notice is a child of the grid. Without this the layout would give it a cell of its own
    // and shift the cards.
    notice.AddComponent<engine::LayoutElement>().ignoreLayout = true;
    // A point without size: the bubble keeps its offset from it, so moving this object moves the
    // whole notice.
    PlaceRect(notice, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // One group fades the bubble and its text together. It starts clear and lets the pointer
    // through, so a notice never blocks the cards beneath it.
    auto& group = notice.AddComponent<engine::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    group.SetAlpha(0.0f);
    engine::Image& bubble = Decoration("Bubble", notice.transform(), {0.5f, 0.5f}, {250.0f, 62.0f}, kNotice);
    engine::RectTransform::Of(bubble.gameObject()).SetAnchoredPosition(bubbleOffset);
    engine::LocalizedText& text =
        Label("Text", bubble.transform(), {0.5f, 0.5f}, {236.0f, 56.0f}, "Shop/Locked", 21, Color::white());
    text.text()->SetFontStyle(engine::FontStyle::Bold);

    auto& animator = notice.AddComponent<engine::Animator>();
    // Makes a tween of the notice's group from its present alpha to the given one. The object must
    // carry a CanvasGroup, as the one above does.
    auto alpha = [](engine::GameObject& object, float to, float duration) {
        auto* fade = object.GetComponent<engine::CanvasGroup>();
        return engine::Tweens::To(
            *fade, [fade] { return fade->alpha(); }, [fade](float a) { fade->SetAlpha(a); }, to, duration);
    };
    // The resting state: a tween of no length sets the alpha to 0 without a visible fade.
    animator.AddState("Hidden", [alpha](engine::GameObject& object) {
        return engine::Tweens::CreateSequence().Append(alpha(object, 0.0f, 0.0f));
    });
    // The name comes from the controller's constant, so the state and the code that plays it
    // cannot drift apart.
    animator.AddState(UI::Shop::ShopController::kShowState, [alpha](engine::GameObject& object) {
        object.transform().SetAsLastSibling();  // over the cards
        // The whole show takes 0.15 + 1.4 + 0.35 = 1.9 and ends clear, as it began.
        return engine::Tweens::CreateSequence()
            .Append(alpha(object, 1.0f, kNoticeIn))
            .AppendInterval(kNoticeHold)
            .Append(alpha(object, 0.0f, kNoticeOut));
    });
    animator.defaultState = "Hidden";
    return animator;
}

void BuildHeader(engine::Transform& canvas, BackKey& back) {
    engine::Image& bar = Decoration("Header", canvas, {0.5f, 1.0f}, {0.0f, kHeaderHeight}, kHeader, "");
    engine::RectTransform& rect = engine::RectTransform::Of(bar.gameObject());
    // Anchored along the whole top edge. The size delta's x of 0 then means the full width of the
    // canvas, while its y is the header's real height.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, kHeaderHeight});
    rect.SetAnchoredPosition({0.0f, 0.0f});

    engine::Button& backButton =
        RoundButton("Back", bar.transform(), {0.0f, 0.5f}, {170.0f, 58.0f}, kPedestal);
    // The offset goes to the button's centre: a margin of 24 and half its width of 170. Its right
    // edge therefore lies at 194.
    engine::RectTransform::Of(backButton.gameObject()).SetAnchoredPosition({24.0f + 85.0f, 0.0f});
    Label("Label", backButton.transform(), {0.5f, 0.5f}, {160.0f, 58.0f}, "Shop/Back", 28, kText);
    // Goes through the screen's BackKey, so the button and the key run the same listeners.
    backButton.onClick.AddListener([key = engine::Ref(&back)] {
        if (key) key->Click();
    });
    engine::LocalizedText& title = Label("Title", bar.transform(), {0.0f, 0.5f}, {360.0f, 70.0f},
                                         "Shop/Title", 46, kAccent, engine::TextAnchor::MiddleLeft);
    title.text()->SetFontStyle(engine::FontStyle::Bold);
    // Half the title's width of 360 is 180, so its left edge lies at 220, which is 26 past the
    // back button.
    engine::RectTransform::Of(title.gameObject()).SetAnchoredPosition({220.0f + 180.0f, 0.0f});
}

// The two purses at the top right; the genes' one opens the exchange.
void BuildPurses(engine::Transform& canvas, engine::Dialog& exchange) {
    // The purses are children of the canvas and not of the header bar, so the header's middle is
    // measured down from the canvas's top edge.
    const float top = -kHeaderHeight * 0.5f;
    engine::Button& plus = RoundButton("Exchange", canvas, {1.0f, 1.0f}, {54.0f, 54.0f}, kAccent);
    engine::RectTransform::Of(plus.gameObject()).SetAnchoredPosition({-24.0f - 27.0f, top});
    Sign(plus.transform(), true, 26.0f, kDark);
    plus.onClick.AddListener([dialog = engine::Ref(&exchange)] {
        if (dialog) dialog->Show();
    });
    // The distance from the canvas's right edge to the next purse: margin, exchange button and gap
    // make 88. The first purse is centred at -188, and the next starts at 88 + 214 = 302 and is
    // centred at -402.
    float right = 24.0f + 54.0f + 10.0f;
    // Laid out from right to left, so the genes come next to the button that exchanges them.
    for (const char* path : {kGenesPath, kPlasmaPath}) {
        auto* currency = engine::Resources::Load<CoinManager>(path);
        // A currency that does not load still gets its pill, named by its path.
        engine::Image& pill = Decoration(std::string("Purse ") + (currency ? currency->coinFullName : path),
                                         canvas, {1.0f, 1.0f}, {200.0f, 54.0f}, kPill);
        engine::RectTransform::Of(pill.gameObject()).SetAnchoredPosition({-right - 100.0f, top});
        Amount(pill.gameObject(), currency, 54.0f, 28, Economy::Coins::CoinViewType::Purse);
        right += 200.0f + 14.0f;
    }
}

void BuildList(engine::Transform& canvas, Parts& parts, const std::vector<ItemLook>& looks) {
    engine::GameObject& viewport = engine::GameObject::Create("List", &canvas);
    Stretch(viewport, kListSide, kListSide, kListTop, kListBottom);
    auto& scroll = viewport.AddComponent<engine::ScrollView>();
    // A clear picture over the viewport, so a drag anywhere over the list takes it.
    viewport.AddComponent<engine::Image>().SetColor(Color::clear());

    engine::GameObject& content = engine::GameObject::Create("Cards", &viewport.transform());
    // The pivot at the top keeps the first row in place when the content's height changes.
    engine::RectTransform& rect = PlaceRect(content, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto& grid = content.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = kCardSize;
    grid.spacing = {kCardGap, kCardGap};
    grid.padding = {14.0f, 14.0f, 14.0f, 14.0f};
    grid.constraint = engine::GridConstraint::FixedColumnCount;
    grid.constraintCount = kColumns;
    scroll.SetContent(&rect);
    // Set before the cards, which are created as children of this rectangle. The controller gets
    // the same one.
    parts.grid = &rect;
    parts.controller->content = &rect;
    for (const ItemLook& look : looks) BuildCard(parts, look);
    BuildBoosterCards(parts);
    // The offsets point towards the middle of the list: positive x goes right and negative y goes
    // down. The first bubble thus sits 60 to the right of its point and 70 below it.
    parts.controller->notificationLU = &BuildNotice(rect, "LU", {60.0f, -70.0f});
    parts.controller->notificationRU = &BuildNotice(rect, "RU", {-60.0f, -70.0f});
    parts.controller->notificationLD = &BuildNotice(rect, "LD", {60.0f, 70.0f});
    parts.controller->notificationRD = &BuildNotice(rect, "RD", {-60.0f, 70.0f});
}

// A button with a phrase on the left and an amount of a currency on the right.
engine::Button& PriceButton(const std::string& name, engine::Transform& panel, float y, Color color,
                            const std::string& phrase, Economy::Coins::CoinViewer*& viewer) {
    engine::Button& button = RoundButton(name, panel, {0.5f, 0.5f}, {420.0f, 66.0f}, color);
    engine::RectTransform::Of(button.gameObject()).SetAnchoredPosition({0.0f, y});
    // The label covers 13.4 to 213.4 of the button's 420 and the pill 215.8 to 405.8, so neither
    // can grow without moving the other.
    engine::LocalizedText& label = Label("Label", button.transform(), {0.27f, 0.5f}, {200.0f, 60.0f}, phrase,
                                         30, kDark, engine::TextAnchor::MiddleLeft);
    label.text()->SetFontStyle(engine::FontStyle::Bold);
    engine::Image& pill = Decoration("Price", button.transform(), {0.74f, 0.5f}, {190.0f, 50.0f}, kPill);
    // Starts with plasma as its currency. The viewer goes back through the reference, because the
    // page needs it besides the button.
    viewer = &Amount(pill.gameObject(), CurrencyOf("plasma"), 50.0f, 26, Economy::Coins::CoinViewType::Price);
    return button;
}

// Slides the page in from its side, or out to it and closes it.
void Slide(engine::Dialog& dialog, bool right, bool in) {
    engine::RectTransform& panel = dialog.panel();
    // The middle of one half of the screen. In a layout 1280 wide that is 320 from the centre, so
    // a page 470 wide covers 85 to 555 and leaves the other half free.
    const float anchorX = right ? 0.75f : 0.25f;
    // Far enough to be out of sight: on the right, the page's inner edge then lies at 320 + 700 -
    // 235 = 785, past the screen's edge at 640.
    const float away = right ? 700.0f : -700.0f;
    // Stops a slide that is still running. Otherwise a slide out could finish later and hide a
    // page that has just been asked for again.
    engine::Tweens::Kill(panel);
    if (in) {
        // A hidden page, or one on the other side, starts from beyond the edge. A page already
        // shown on this side moves on from where it stands, so picking a second entry there does
        // not make it jump.
        if (!dialog.IsShown() || panel.anchorMin().x != anchorX) {
            panel.SetAnchors({anchorX, 0.5f}, {anchorX, 0.5f});
            panel.SetAnchoredPosition({away, kPageY});
            dialog.Show();
        }
        engine::DOAnchorPos(panel, {0.0f, kPageY}, kPageSlide).SetEase(engine::Ease::OutCubic);
        return;
    }
    // The dialog is hidden at the end of the slide; hiding it now would make the page vanish
    // without moving.
    engine::DOAnchorPos(panel, {away, kPageY}, kPageSlide)
        .SetEase(engine::Ease::InCubic)
        .OnComplete([dialog = engine::Ref(&dialog)] {
            if (dialog) dialog->Hide();
        });
}

void BuildPurchasePage(engine::Transform& canvas, Parts& parts) {
    engine::GameObject& object = engine::GameObject::Create("Purchase Dialog", &canvas);
    auto& dialog = object.AddComponent<engine::Dialog>();
    // Light: the entry and its notice show beside the page.
    dialog.blocker().SetColor({0.0f, 0.02f, 0.05f, 0.22f});
    engine::RectTransform& panel = dialog.panel();
    panel.SetSizeDelta(kPageSize);
    panel.gameObject().AddComponent<engine::Image>().SetSprite("roundedbox");
    panel.gameObject().GetComponent<engine::Image>()->SetColor(kPanel);
    auto& page = object.AddComponent<UI::Shop::PurchaseDialog>();
    engine::Transform& face = panel.transform();
    // Built without a phrase, like the description below; both labels are handed to the
    // PurchaseDialog.
    engine::LocalizedText& title = Label("Title", face, {0.5f, 0.5f}, {420.0f, 64.0f}, "", 42, kAccent);
    title.text()->SetFontStyle(engine::FontStyle::Bold);
    engine::RectTransform::Of(title.gameObject()).SetAnchoredPosition({0.0f, 232.0f});
    page.title = &title;

    engine::GameObject& scroller = engine::GameObject::Create("Description Content", &face);
    // From the page's centre, the title covers 264 to 200, this area 198 to -2, the description
    // -14 to -110, the buy button -117 to -183 and the sell button -193 to -259. The page ends at
    // -270, so a taller part means moving those below it.
    PlaceRect(scroller, {0.5f, 0.5f}, {0.5f, 1.0f}, {0.0f, 198.0f}, {420.0f, 200.0f});
    auto& scroll = scroller.AddComponent<engine::ScrollView>();
    // A clear picture again, to give drags something to hit.
    scroller.AddComponent<engine::Image>().SetColor(Color::clear());
    page.descriptionContentScroller = &scroll;
    page.descriptionContentParent = &scroller.transform();

    engine::LocalizedText& description = Label("Description", face, {0.5f, 0.5f}, {410.0f, 96.0f}, "", 24,
                                               kSoftText, engine::TextAnchor::UpperCenter);
    engine::RectTransform::Of(description.gameObject()).SetAnchoredPosition({0.0f, -62.0f});
    page.description = &description;

    Economy::Coins::CoinViewer* buyPrice = nullptr;
    Economy::Coins::CoinViewer* sellPrice = nullptr;
    engine::Button& buy = PriceButton("Buy", face, -150.0f, kAccent, "Shop/Buy", buyPrice);
    engine::Button& sell = PriceButton("Sell", face, -226.0f, kSell, "Shop/Sell", sellPrice);
    sellPrice->viewType = Economy::Coins::CoinViewType::Custom;  // a sale is always paid
    page.buyPrice = buyPrice;
    page.sellPrice = sellPrice;
    page.buyButton = &buy;
    page.sellButton = &sell;
    // The buttons call the controller and not the page, because the selected entry is kept there.
    buy.onClick.AddListener([shop = engine::Ref(parts.controller)] {
        if (shop) shop->BuySelected();
    });
    sell.onClick.AddListener([shop = engine::Ref(parts.controller)] {
        if (shop) shop->SellSelected();
    });

    // The listeners below copy these handles, so they hold nothing that ends with this function.
    const engine::Ref<UI::Shop::PurchaseDialog> pageRef(&page);
    const engine::Ref<engine::Dialog> dialogRef(&dialog);
    const engine::Ref<UI::Shop::ShopController> shop(parts.controller);
    // First half of the way in: the selection is passed to the page, and the page's show events,
    // wired below, start the slide on the matching side.
    parts.controller->OnSelected.AddListener([pageRef](UI::Shop::ShopItem* item) {
        if (pageRef) pageRef->Show(item);
    });
    // The blocker and the back key share this function. It asks the page to hide rather than
    // hiding the dialog directly, so that the hide events can clear the selection and play the
    // slide.
    auto close = [pageRef] {
        if (pageRef) pageRef->Hide();
    };
    dialog.onBlockerClick.AddListener(close);
    object.AddComponent<BackKey>().OnBackClick.AddListener(close);
    // Wires both sides alike. The flag is captured by value, so each listener keeps the side it
    // was made for.
    for (bool right : {true, false}) {
        (right ? page.OnShowRight : page.OnShowLeft).AddListener([dialogRef, right] {
            if (dialogRef) Slide(*dialogRef, right, true);
        });
        (right ? page.OnHideRight : page.OnHideLeft).AddListener([dialogRef, shop, right] {
            // The selection is cleared as the page starts to leave, not when the slide has ended.
            if (shop) shop->ResetSelectedItem(false);
            if (dialogRef) Slide(*dialogRef, right, false);
        });
    }
    parts.page = &page;
    parts.pageDialog = &dialog;
    // Inactive until Slide shows the dialog.
    object.SetActive(false);
}

engine::Slider& BuildSlider(engine::Transform& panel, float y) {
    // The track takes the pointer for the slider on the same object; the fill and the handle let
    // it through.
    engine::Image& track = BuildImage("Slider", panel, {0.5f, 0.5f}, {300.0f, 22.0f}, kPill, "roundedbox");
    engine::RectTransform::Of(track.gameObject()).SetAnchoredPosition({0.0f, y});
    auto& slider = track.gameObject().AddComponent<engine::Slider>();
    // The slider picks a number of coins, so it moves in whole steps.
    slider.SetWholeNumbers(true);
    engine::GameObject& fill = engine::GameObject::Create("Fill", &track.transform());
    fill.AddComponent<engine::Image>().SetColor(kAccent);
    fill.GetComponent<engine::Image>()->SetSprite("roundedbox");
    fill.GetComponent<engine::Image>()->SetRaycastTarget(false);
    auto& fillRect = engine::RectTransform::Of(fill);
    fillRect.SetSizeDelta({0.0f, 0.0f});
    slider.SetFillRect(&fillRect);
    engine::GameObject& area = engine::GameObject::Create("Handle Area", &track.transform());
    // Covers the track without insets, so the handle's centre can travel from one end to the
    // other.
    Stretch(area, 0.0f, 0.0f, 0.0f, 0.0f);
    engine::Image& handle =
        Decoration("Handle", area.transform(), {0.0f, 0.5f}, {40.0f, 40.0f}, kText, "circle");
    slider.SetHandleRect(&engine::RectTransform::Of(handle.gameObject()));
    return slider;
}

void BuildExchange(engine::Transform& canvas, engine::Dialog*& out) {
    engine::GameObject& object = engine::GameObject::Create("Exchange Dialog", &canvas);
    auto& dialog = object.AddComponent<engine::Dialog>();
    engine::RectTransform& panel = dialog.panel();
    panel.SetSizeDelta({560.0f, 430.0f});
    panel.gameObject().AddComponent<engine::Image>().SetSprite("roundedbox");
    panel.gameObject().GetComponent<engine::Image>()->SetColor(kPanel);
    engine::Transform& face = panel.transform();
    auto* genes = engine::Resources::Load<CoinManager>(kGenesPath);
    auto* plasma = engine::Resources::Load<CoinManager>(kPlasmaPath);
    auto& exchange = object.AddComponent<ExchangeDialog>();
    // The direction is fixed here: genes are given and plasma is received.
    exchange.coinFrom = genes;
    exchange.coinTo = plasma;

    engine::LocalizedText& title =
        Label("Title", face, {0.5f, 0.5f}, {520.0f, 60.0f}, "Shop/ExchangeTitle", 38, kAccent);
    title.text()->SetFontStyle(engine::FontStyle::Bold);
    engine::RectTransform::Of(title.gameObject()).SetAnchoredPosition({0.0f, 168.0f});
    engine::LocalizedText& rate =
        Label("Rate", face, {0.5f, 0.5f}, {520.0f, 36.0f}, "Shop/ExchangeRate", 24, kSoftText);
    // Read from the dialog itself, so the rate shown is the one it holds.
    rate.SetArgument(0, std::to_string(exchange.cost));
    engine::RectTransform::Of(rate.gameObject()).SetAnchoredPosition({0.0f, 118.0f});

    engine::Slider& slider = BuildSlider(face, 56.0f);
    exchange.slider = &slider;
    slider.onValueChanged.AddListener([dialog = engine::Ref(&exchange)](float v) {
        if (dialog) dialog->OnValueChanged(v);
    });
    // Builds minus and plus at 206 left and right of the centre. The slider ends at 150 and a
    // button's inner edge lies at 206 - 28 = 178, which leaves 28 between them.
    for (bool plus : {false, true}) {
        engine::Button& step =
            RoundButton(plus ? "More" : "Less", face, {0.5f, 0.5f}, {56.0f, 56.0f}, kPedestal);
        engine::RectTransform::Of(step.gameObject()).SetAnchoredPosition({plus ? 206.0f : -206.0f, 56.0f});
        Sign(step.transform(), plus, 24.0f, kText);
        step.onClick.AddListener([dialog = engine::Ref(&exchange), plus] {
            if (!dialog) return;
            if (plus) {
                dialog->IncreaseValue();
            } else {
                dialog->DecreaseValue();
            }
        });
    }
    const std::pair<const char*, CoinManager*> rows[] = {{"Shop/ExchangeLeft", genes},
                                                         {"Shop/ExchangeGet", plasma}};
    for (size_t i = 0; i < 2; ++i) {
        // The rows are 56 apart: -20 for what is left and -76 for what is gained.
        const float y = -20.0f - 56.0f * static_cast<float>(i);
        engine::LocalizedText& label =
            Label(std::string("Row ") + rows[i].first, face, {0.5f, 0.5f}, {280.0f, 44.0f}, rows[i].first, 26,
                  kText, engine::TextAnchor::MiddleLeft);
        engine::RectTransform::Of(label.gameObject()).SetAnchoredPosition({-100.0f, y});
        engine::Image& pill = Decoration("Amount", face, {0.5f, 0.5f}, {170.0f, 48.0f}, kPill);
        engine::RectTransform::Of(pill.gameObject()).SetAnchoredPosition({150.0f, y});
        // The viewer serves for its icon and layout. Its label must be handed to the dialog before
        // the fields are cleared, or the pointer to it would be lost.
        auto& viewer =
            Amount(pill.gameObject(), rows[i].second, 48.0f, 26, Economy::Coins::CoinViewType::Custom);
        (i == 0 ? exchange.textFrom : exchange.textTo) = viewer.textFields[0].text;
        viewer.textFields.clear();  // the dialog writes the amounts
    }
    engine::Button& go = RoundButton("Go", face, {0.5f, 0.5f}, {300.0f, 66.0f}, kAccent);
    engine::RectTransform::Of(go.gameObject()).SetAnchoredPosition({0.0f, -160.0f});
    Label("Label", go.transform(), {0.5f, 0.5f}, {290.0f, 60.0f}, "Shop/ExchangeButton", 30, kDark)
        .text()
        ->SetFontStyle(engine::FontStyle::Bold);
    exchange.exchangeButton = &go;
    go.onClick.AddListener([dialog = engine::Ref(&exchange)] {
        if (dialog) dialog->Exchange();
    });
    // Closing hides the dialog directly, since no selection or slide is tied to it.
    auto close = [dialog = engine::Ref(&dialog)] {
        if (dialog) dialog->Hide();
    };
    dialog.onBlockerClick.AddListener(close);
    object.AddComponent<BackKey>().OnBackClick.AddListener(close);
    object.SetActive(false);
    out = &dialog;
}

// The template's builder: the list canvas and, over the tab bar, the dialogs' canvas.
void BuildShopScreen(engine::GameObject& root, const std::vector<ItemLook>& looks) {
    // The player's skins, once loaded, have told each item's product how many copies they wear.
    engine::Resources::Load<Zorv::Microbes::Skins::SkinEditor>(kPlayerSkinsPath);
    // On the root, where BuildShop looks it up to hand it to the caller.
    auto& back = root.AddComponent<BackKey>();
    engine::Canvas& list = BuildOverlayCanvas("Shop Canvas", kShopCanvasOrder);
    list.transform().SetParent(&root.transform(), false);
    // Through the camera, so the middle of the screen is the world's x = 0: the purchase page
    // opens on the side away from the entry.
    list.SetRenderMode(engine::CanvasRenderMode::ScreenSpaceCamera);
    // Found by its tag: while the scene is built the camera is not enabled yet.
    if (engine::GameObject* camera = engine::GameObject::FindWithTag(engine::Camera::kMainCameraTag))
        list.SetWorldCamera(camera->GetComponent<engine::Camera>());
    engine::Image& background =
        Decoration("Background", list.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, kBackground, "");
    // Replaces the zero size given above. Being the canvas's first child, the background stays
    // behind the header and the list.
    Stretch(background.gameObject(), 0.0f, 0.0f, 0.0f, 0.0f);
    background.SetRaycastTarget(true);  // the menu below takes no pointer

    Parts parts;
    // Made before the page and the list, whose builders use it without a test.
    parts.controller = &root.AddComponent<UI::Shop::ShopController>();
    engine::Canvas& dialogs = BuildOverlayCanvas("Shop Dialogs", kDialogCanvasOrder);
    dialogs.transform().SetParent(&root.transform(), false);
    engine::Dialog* exchange = nullptr;
    // Built before the purses, because their plus button needs the dialog it opens.
    BuildExchange(dialogs.transform(), exchange);
    BuildPurchasePage(dialogs.transform(), parts);
    BuildHeader(list.transform(), back);
    BuildPurses(list.transform(), *exchange);
    BuildList(list.transform(), parts, looks);
}

}  // namespace

// Registering and loading both build the path here, so they cannot disagree.
std::string ProductPath(const std::string& item) {
    return "Products/" + item;
}

std::vector<std::string> RegisterShop(const PlayContent& content) {
    std::vector<std::string> errors;
    const std::vector<ItemSpec>& items = content.items;
    const std::vector<ProductSpec> products = LoadProducts(errors);
    for (std::string& problem :
         CheckReferences(products, items, WornCounts(content.customisation, content.play)))
        errors.push_back(std::move(problem));

    std::vector<ItemLook> looks;
    for (const ProductSpec& spec : products) {
        auto item =
            std::find_if(items.begin(), items.end(), [&](const ItemSpec& i) { return i.name == spec.item; });
        // CheckReferences has already reported the unknown item. The product gets neither an asset
        // nor a card.
        if (item == items.end()) continue;
        ItemLook look{spec, *item, spec.color};
        looks.push_back(look);
        // Registers a function that makes the product, with its own copy of the look. The
        // currencies are looked up inside it and not while the shop is being registered.
        engine::Resources::RegisterAsset(ProductPath(spec.item), [look] {
            auto product = std::make_unique<ItemProduct>();
            const ProductSpec& p = look.product;
            product->name = p.name;
            product->info = p.info;
            product->tag = p.tag;
            product->type = p.type;
            product->priceMultiplier = p.growth;
            // A maxCount of 0 switches the bound off, so it is not taken as a limit of no copies.
            product->hasMaxBound = p.maxCount > 0;
            product->maxCount = p.maxCount;
            // What a new player owns goes in as the product's minimum count.
            product->minCount = p.startCount;
            product->consumingType = p.consumable ? Economy::Products::ConsumingType::Consumable
                                                  : Economy::Products::ConsumingType::NonConsumable;
            // Keeps the file's order, which matters because the first price is the one shown and
            // paid.
            for (const ProductPriceSpec& price : p.prices) {
                Economy::Coins::Price base;
                base.price = price.amount;
                base.coinManager = CurrencyOf(price.currency);
                base.sellPercent = price.sellShare;
                product->prices.prices.push_back(base);
            }
            product->descriptionContent = DescriptionTemplate(look);
            return product;
        });
    }
    // The template keeps its own copy of the looks, in the order of the file, which is also the
    // order of the cards.
    engine::Resources::RegisterTemplate(
        kShopTemplatePath,
        engine::Template("Shop", [looks](engine::GameObject& root) { BuildShopScreen(root, looks); }));
    return errors;
}

ShopScreen BuildShop() {
    const engine::Template* shop = engine::Resources::LoadTemplate(kShopTemplatePath);
    // Without the registered template the result is empty, so callers must test it before using
    // its pointers.
    if (!shop) return {};
    engine::GameObject& root = engine::Instantiate(*shop);
    // The controller and the back key are found on the root, where BuildShopScreen adds them.
    return {&root, root.GetComponent<UI::Shop::ShopController>(), root.GetComponent<BackKey>()};
}

}  // namespace content
