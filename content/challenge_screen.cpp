/*
 * Turns challenge specs into assets that are loaded by path, and builds the menu page that shows
 * and pays them. RegisterChallenges stores factories for each challenge, for the registry that
 * ties challenges to their ids and for the manager, then hands the same spec to the deed table.
 * BuildChallengesScreen loads that manager and gives it to the list and the claim-all button, so
 * registration has to come first. The list gets BuildRow as its template, and a built row changes
 * its look through the events of its ChallengeItem.
 */
#include "content/challenge_screen.h"

#include <memory>
#include <string>

#include "content/challenge_trackers.h"
#include "content/localization_setup.h"
#include "content/play_scene.h"
#include "content/progression_assets.h"
#include "content/scene_flow.h"
#include "engine/core/data_asset.h"
#include "engine/core/format.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "foundation/instance_manager.h"
#include "progression/challenge.h"
#include "progression/challenge_item.h"
#include "progression/challenge_list.h"
#include "progression/challenge_list_rewarding.h"
#include "progression/challenge_manager.h"
#include "progression/coin_manager.h"
#include "progression/level_manager.h"

namespace content {

namespace {

using engine::Color;
using engine::Vector2;
using namespace Zorv::Player::Progress::Challenges;

constexpr int kPageOrder = 1;  // under the tab bar
constexpr Vector2 kRowSize{900.0f, 112.0f};
constexpr float kRowGap = 12.0f;
constexpr float kListTop = 150.0f;
constexpr float kListBottom = 170.0f;  // above the claim-all button and the tab bar
constexpr float kSlideSeconds = 0.25f;
constexpr float kSlideDelay = 0.05f;
constexpr size_t kCoinRewardCells = 2;
constexpr Color kRowColor{0.1f, 0.2f, 0.28f, 0.95f};
constexpr Color kDoneColor{0.16f, 0.34f, 0.26f, 0.95f};
constexpr Color kText{0.85f, 0.93f, 1.0f, 1.0f};
constexpr Color kAccent{0.35f, 0.85f, 0.55f, 1.0f};
constexpr Color kMuted{0.3f, 0.38f, 0.45f, 1.0f};

// Fills a fresh Challenge from its spec. The short and the full description share one phrase, as
// the data holds a single one. The level and coin managers are loaded by path here, so they must
// be registered before a challenge is first made.
std::unique_ptr<Challenge> MakeChallenge(const ChallengeSpec& spec, bool autoReward) {
    auto challenge = std::make_unique<Challenge>();
    challenge->autoReward = autoReward;
    challenge->key = spec.key;
    challenge->regularity = spec.regularity;
    challenge->name = spec.name;
    challenge->shortDescription = spec.description;
    challenge->fullDescription = spec.description;
    challenge->icon = engine::Sprites::Get(spec.icon);
    challenge->target = spec.target;
    challenge->xp = spec.xp;
    challenge->levelBonus = spec.levelBonus;
    challenge->levelManager =
        engine::Resources::Load<Zorv::Player::Progress::LevelManager>(kLevelManagerPath);
    // Each coin of the spec becomes one Price: an amount of 50 with a growth of 0.1 gives price 50
    // and sellPercent 0.1.
    for (const ChallengeCoinSpec& coin : spec.coins) {
        Economy::Coins::Price& price = challenge->coins.emplace_back();
        price.price = coin.amount;
        price.sellPercent = coin.growth;
        // Anything but "genes" ends up with the plasma manager, so a third currency needs its own
        // case here.
        price.coinManager = engine::Resources::Load<Economy::Coins::CoinManager>(
            coin.currency == "genes" ? kGenesPath : kPlasmaPath);
    }
    return challenge;
}

// A label whose text comes from a phrase. It ignores raycasts, so a label laid over a button
// leaves the click to the button's face.
engine::LocalizedText& Phrase(const std::string& name, engine::Transform& parent, Vector2 anchor,
                              Vector2 size, const std::string& phrase, int fontSize,
                              engine::TextAnchor alignment) {
    engine::LocalizedText& label = BuildLocalizedText(name, parent, anchor, size, phrase, fontSize);
    label.SetColor(kText);
    label.text()->SetAlignment(alignment);
    label.text()->SetRaycastTarget(false);
    return label;
}

// A label for text that code sets later, such as counts and amounts, hence the empty start. Like
// Phrase, it takes no raycasts.
engine::Text& Plain(const std::string& name, engine::Transform& parent, Vector2 anchor, Vector2 size,
                    int fontSize, engine::TextAnchor alignment) {
    engine::Text& text = BuildText(name, parent, anchor, size, "", fontSize);
    text.SetColor(kText);
    text.SetAlignment(alignment);
    text.SetRaycastTarget(false);
    return text;
}

// A slider used as a plain bar: it can't be dragged, and neither the track nor the fill takes
// raycasts. The track carries the slider and the fill is its child.
engine::Slider& ProgressSlider(engine::Transform& row) {
    engine::Image& track = BuildImage("Progress", row, {0.42f, 0.22f}, {420.0f, 16.0f}, kMuted, "roundedbox");
    track.SetRaycastTarget(false);
    auto& slider = track.gameObject().AddComponent<engine::Slider>();
    slider.SetInteractable(false);
    engine::GameObject& fill = engine::GameObject::Create("Fill", &track.transform());
    auto& fillImage = fill.AddComponent<engine::Image>();
    fillImage.SetSprite("roundedbox");
    fillImage.SetColor(kAccent);
    fillImage.SetRaycastTarget(false);
    // With a zero size delta the fill is exactly as large as the area its anchors span, with no
    // margin added to the bar.
    engine::RectTransform::Of(fill).SetSizeDelta({0.0f, 0.0f});
    slider.SetFillRect(&engine::RectTransform::Of(fill));
    return slider;
}

// One row: icon, name, description with the target, progress bar and count, time left, the
// XP and coin rewards, and a claim button that shows while the challenge is done and unpaid.
void BuildRow(engine::GameObject& root) {
    auto& rect = engine::RectTransform::Of(root);
    // Anchor and pivot both sit at the top centre, so a row's position is measured from the top
    // edge of its parent to its own top edge.
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta(kRowSize);
    auto& face = root.AddComponent<engine::Image>();
    face.SetSprite("roundedbox");
    face.SetColor(kRowColor);
    face.SetRaycastTarget(false);
    auto& row = root.AddComponent<ChallengeItem>();
    row.manager = engine::Resources::Load<ChallengeManager>(kChallengeManagerPath);
    row.animationDuration = kSlideSeconds;
    row.delay = kSlideDelay;
    engine::Transform& at = root.transform();
    using engine::TextAnchor;

    engine::Image& icon = BuildImage("Icon", at, {0.06f, 0.5f}, {72.0f, 72.0f}, kAccent);
    icon.SetRaycastTarget(false);
    row.challengeIcon = &icon;
    row.challengeName = &Phrase("Name", at, {0.36f, 0.78f}, {460.0f, 34.0f}, "", 28, TextAnchor::MiddleLeft);
    row.challengeDescription =
        &Phrase("Description", at, {0.36f, 0.5f}, {460.0f, 28.0f}, "", 22, TextAnchor::MiddleLeft);
    row.progress = &ProgressSlider(at);
    // The count is paired with its format: progress 3 of 10 reads "3 / 10".
    row.challengeProgress = {
        {&Plain("Count", at, {0.73f, 0.22f}, {150.0f, 26.0f}, 20, TextAnchor::MiddleRight), "{0} / {1}"}};
    row.timer = {&Plain("Time Left", at, {0.75f, 0.84f}, {200.0f, 26.0f}, 18, TextAnchor::MiddleRight), ""};

    engine::Text& xp = Plain("XP", at, {0.79f, 0.62f}, {120.0f, 26.0f}, 22, TextAnchor::MiddleRight);
    // The listener keeps a Ref to the label and tests it at each call, so an event that comes
    // after the label is gone does nothing.
    row.OnInitXpReward.AddListener([xp = engine::Ref(&xp)](int amount) {
        if (xp) xp->SetText(engine::Format("+{0} XP", amount));
    });
    // The events must exist before the loop below can hook one label to each. The labels stand at
    // 0.4 and 0.2 of the row's height, the first reward on top.
    row.OnInitCoinRewards.resize(kCoinRewardCells);
    for (size_t i = 0; i < kCoinRewardCells; ++i) {
        engine::Text& coins =
            Plain(engine::Format("Coins {0}", i), at, {0.79f, 0.4f - 0.2f * static_cast<float>(i)},
                  {160.0f, 24.0f}, 20, TextAnchor::MiddleRight);
        row.OnInitCoinRewards[i].AddListener(
            [coins = engine::Ref(&coins)](const Economy::Coins::Price& price) {
                if (!coins) return;
                const auto* currency = price.coinManager.Get();
                // The coin's name follows the amount with no space between them. When the price
                // has no manager, the amount stands alone, as in "+50".
                coins->SetText(engine::Format("+{0}{1}", price.price, currency ? currency->coinName : ""));
            });
    }

    engine::Image& claimFace = BuildImage("Claim", at, {0.93f, 0.5f}, {110.0f, 56.0f}, kAccent, "roundedbox");
    Phrase("Label", claimFace.transform(), {0.5f, 0.5f}, {110.0f, 56.0f}, "Challenges/Claim", 24,
           TextAnchor::MiddleCenter)
        .SetColor({0.04f, 0.12f, 0.08f, 1.0f});
    claimFace.gameObject().AddComponent<engine::Button>().onClick.AddListener([row = engine::Ref(&row)] {
        if (row) row->Claim();
    });
    // The mark takes the same spot and size as the claim button. The two never show together,
    // since the button needs rewarded to be false and the mark needs it to be true.
    engine::LocalizedText& claimed = Phrase("Claimed", at, {0.93f, 0.5f}, {110.0f, 56.0f},
                                            "Challenges/Claimed", 22, TextAnchor::MiddleCenter);
    claimed.SetColor(kAccent);

    // Claimable while done and unpaid; once paid the button gives way to a mark.
    struct Shown {
        // Done and rewarded are told by separate events, so both are kept: an event for one must
        // not lose what is known of the other.
        bool done = false;
        bool rewarded = false;
    };
    // Shared, because the four listeners below each hold a copy of the lambda and outlive this
    // function. Held by value, each would see just its own change.
    auto state = std::make_shared<Shown>();
    // Redraws from both flags at once. Not done and unpaid shows neither button nor mark; done and
    // unpaid shows the button on the done colour; done and paid shows the mark on the done colour.
    auto refresh = [state, button = engine::Ref(&claimFace.gameObject()),
                    mark = engine::Ref(&claimed.gameObject()), background = engine::Ref(&face)] {
        if (button) button->SetActive(state->done && !state->rewarded);
        if (mark) mark->SetActive(state->rewarded);
        if (background) background->SetColor(state->done ? kDoneColor : kRowColor);
    };
    // Each event sets its own flag first and refreshes after, so the redraw works from the new
    // state in whatever order the events come.
    row.OnCompleted.AddListener([state, refresh] { state->done = true, refresh(); });
    row.OnUnCompleted.AddListener([state, refresh] { state->done = false, refresh(); });
    row.OnRewarded.AddListener([state, refresh] { state->rewarded = true, refresh(); });
    row.OnNotRewarded.AddListener([state, refresh] { state->rewarded = false, refresh(); });
    // Both flags are still false, so this hides the button and the mark until the first event
    // arrives.
    refresh();
}

}  // namespace

// The key alone makes the path, so keys must be unique. "Manager", "Registry" and "Deeds" can't
// serve as keys, as those paths hold the other challenge assets.
std::string ChallengePath(const ChallengeSpec& spec) {
    return "Challenges/" + spec.key;
}

// Problems in the file come first in the result, then items that item deeds name wrongly.
// Registration goes on even when there are problems, so the caller decides what to do about them.
std::vector<std::string> RegisterChallenges(const std::vector<ItemSpec>& items) {
    std::vector<std::string> errors;
    ChallengesSpec spec = LoadChallenges(errors);
    for (std::string& problem : CheckReferences(spec, items)) errors.push_back(std::move(problem));
    RegisterChallenges(spec);
    return errors;
}

void RegisterChallenges(const ChallengesSpec& spec) {
    // The factory keeps its own copy of the challenge, since the spec passed in may be gone when
    // the asset is made. autoReward belongs to the whole file and is handed to each challenge
    // alike.
    for (const ChallengeSpec& challenge : spec.challenges)
        engine::Resources::RegisterAsset(ChallengePath(challenge), [challenge, autoReward = spec.autoReward] {
            return MakeChallenge(challenge, autoReward);
        });
    // Ids come from the data and not from the place in the list, so challenges can be reordered or
    // removed in the file without changing the id of another one.
    engine::Resources::RegisterAsset(kChallengeRegistryPath, [spec] {
        auto registry = std::make_unique<InstanceManager>();
        for (const ChallengeSpec& challenge : spec.challenges)
            registry->instances.push_back(
                {challenge.id, engine::Resources::Load<Challenge>(ChallengePath(challenge))});
        return registry;
    });
    // The manager gets both views of the same challenges: the registry, which finds them by id,
    // and the plain list in file order.
    engine::Resources::RegisterAsset(kChallengeManagerPath, [spec] {
        auto manager = std::make_unique<ChallengeManager>();
        manager->key = spec.key;
        manager->maxDailyChallenges = spec.maxDailyChallenges;
        manager->maxWeaklyChallenges = spec.maxWeaklyChallenges;
        manager->instances = engine::Resources::Load<InstanceManager>(kChallengeRegistryPath);
        for (const ChallengeSpec& challenge : spec.challenges)
            manager->allChallenges.emplace_back(engine::Resources::Load<Challenge>(ChallengePath(challenge)));
        return manager;
    });
    // The deed table is built from the same spec and finds the challenges through ChallengePath,
    // so its paths agree with those registered above.
    RegisterChallengeDeeds(spec);
}

// Builds the title, the masked list and the claim-all button, then hides the page; the caller
// shows it by activating the returned object.
engine::GameObject& BuildChallengesScreen() {
    engine::Canvas& canvas = BuildOverlayCanvas("Challenges", kPageOrder);
    engine::Transform& page = canvas.transform();
    Phrase("Title", page, {0.5f, 0.92f}, {600.0f, 70.0f}, "Challenges/Title", 52,
           engine::TextAnchor::MiddleCenter)
        .SetColor(kAccent);
    auto* manager = engine::Resources::Load<ChallengeManager>(kChallengeManagerPath);

    engine::GameObject& viewport = engine::GameObject::Create("List", &page);
    auto& viewRect = engine::RectTransform::Of(viewport);
    viewRect.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    // The viewport is stretched over the page's height, so its size delta takes away both margins:
    // 150 + 170 = 320. Moving it up by half their difference, 10, leaves 150 free at the top and
    // 170 at the bottom.
    viewRect.SetSizeDelta({kRowSize.x + 40.0f, -(kListTop + kListBottom)});
    viewRect.SetAnchoredPosition({0.0f, 0.5f * (kListBottom - kListTop)});
    auto& scroll = viewport.AddComponent<engine::ScrollView>();
    viewport.AddComponent<engine::RectMask>();
    // The clear image gives the pointer something to hit. The faces and labels of the rows ignore
    // raycasts, so without it a drag that starts on a row would find nothing to scroll.
    viewport.AddComponent<engine::Image>().SetColor(Color::clear());

    // The same rect is the list's verticalScroll and the scroll view's content, so the list and
    // the scrolling work on one object. It hangs from the top edge of the viewport.
    engine::GameObject& rows = engine::GameObject::Create("Rows", &viewport.transform());
    engine::RectTransform& rowsRect =
        PlaceRect(rows, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {kRowSize.x, 0.0f});
    auto& list = rows.AddComponent<ChallengeList>();
    list.challengeManager = manager;
    list.origin = engine::Template("Challenge", BuildRow);
    list.verticalScroll = &rowsRect;
    // The step from one row's top to the next is 112 + 12 = 124, so the gap stays the same if the
    // row height changes.
    list.verticalSpacing = kRowSize.y + kRowGap;
    scroll.SetContent(&rowsRect);

    engine::Image& claimAll =
        BuildImage("Claim All", page, {0.5f, 0.0f}, {300.0f, 64.0f}, kAccent, "roundedbox");
    // The centre lies 170 - 48 = 122 above the page's bottom. With a height of 64 the button
    // reaches up to 154, 16 short of the list's lower edge.
    engine::RectTransform::Of(claimAll.gameObject()).SetAnchoredPosition({0.0f, kListBottom - 48.0f});
    Phrase("Label", claimAll.transform(), {0.5f, 0.5f}, {300.0f, 64.0f}, "Challenges/ClaimAll", 30,
           engine::TextAnchor::MiddleCenter)
        .SetColor({0.04f, 0.12f, 0.08f, 1.0f});
    // This component works on the same manager as the list, and the button's click calls its
    // Reward.
    auto& rewarding = claimAll.gameObject().AddComponent<ChallengeListRewarding>();
    rewarding.manager = manager;
    claimAll.gameObject().AddComponent<engine::Button>().onClick.AddListener(
        [claim = engine::Ref(&rewarding)] {
            if (claim) claim->Reward();
        });
    canvas.gameObject().SetActive(false);
    return canvas.gameObject();
}

}  // namespace content
