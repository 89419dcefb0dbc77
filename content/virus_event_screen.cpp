/*
 * Turns the event's spec into registered assets and builds the main menu page that shows them.
 * Registration keeps a copy of the spec and gives Resources a factory for each stage, the stage
 * map, each boss, the boss collection and the hunting statistics, which find one another by path.
 * The page is built from that copy and those paths, so registration has to come first. Its
 * builders fill the lists of one VirusEventController and subscribe to its events, through which
 * card colours, bar width, attempt dots and the fight button change. Listeners hold engine::Ref
 * handles and test them before use.
 */
#include "content/virus_event_screen.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/customisation_assets.h"
#include "content/customisation_data.h"
#include "content/localization_setup.h"
#include "content/reward_assets.h"
#include "content/reward_data.h"
#include "content/scene_flow.h"
#include "customisation/skin_collection.h"
#include "customisation/skin_editor.h"
#include "engine/core/format.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/object_info.h"
#include "foundation/time_remaining.h"
#include "progression/reward_item.h"
#include "progression/reward_item_ui.h"
#include "progression/stage.h"
#include "progression/stage_card.h"
#include "progression/stage_map.h"
#include "progression/virus_event_controller.h"
#include "progression/virus_hunting_statistics.h"
#include "world/scene_controller.h"

namespace content {

namespace {

using engine::Color;
using engine::Vector2;
using UI::VirusEvent::VirusEventController;
using Zorv::Player::Progress::Stages::Stage;
using Zorv::Player::Progress::Stages::StageCard;
using Zorv::Player::Progress::Stages::StageMap;

constexpr int kPageOrder = 1;  // under the tab bar
constexpr float kBarWidth = 1000.0f;
// Anchor height shared by the bar and the stage cards, so changing it moves both; the cards are
// then lifted 80 units above it.
constexpr float kBarY = 0.62f;
constexpr Vector2 kCardSize{120.0f, 92.0f};
constexpr Vector2 kAttemptSize{34.0f, 34.0f};
constexpr Color kText{0.85f, 0.93f, 1.0f, 1.0f};
constexpr Color kAccent{0.75f, 0.45f, 1.0f, 1.0f};
constexpr Color kTrack{0.16f, 0.22f, 0.3f, 1.0f};
constexpr Color kCompleted{0.35f, 0.85f, 0.55f, 1.0f};
constexpr Color kCurrent{0.75f, 0.45f, 1.0f, 1.0f};
constexpr Color kLocked{0.22f, 0.28f, 0.36f, 1.0f};
constexpr Color kSpent{0.25f, 0.25f, 0.3f, 1.0f};

// What the last registration read: the screen and the fight are built from it.
VirusEventSpec& Registered() {
    // Made on first use and filled by RegisterVirusEvent; until then callers get a default spec.
    static VirusEventSpec spec;
    return spec;
}

// Counted from zero under the map's own path: the first stage is "VirusEvent/Stages/0", although
// its card object is named "Stage 1". The factories and the map must both go through this function
// to agree.
std::string StagePath(size_t index) {
    return engine::Format("{0}/{1}", kStageMapPath, index);
}

std::string BossPath(size_t index) {
    return engine::Format("{0}/{1}", kBossesPath, index);
}

engine::LocalizedText& Phrase(const std::string& name, engine::Transform& parent, Vector2 anchor,
                              Vector2 size, const std::string& phrase, int fontSize, Color color) {
    engine::LocalizedText& label = BuildLocalizedText(name, parent, anchor, size, phrase, fontSize);
    label.SetColor(color);
    // Labels are only read, so they take no raycasts and leave the press to the button they may
    // lie on.
    label.text()->SetRaycastTarget(false);
    return label;
}

// A card per stage at equal steps along the bar, lit by its state.
void BuildCards(engine::Transform& page, VirusEventController& controller, const StageMap& map) {
    const size_t n = map.stages.size();
    for (size_t i = 0; i < n; ++i) {
        // t runs from 0 to 1 over the stages. With five stages the third has t = 0.5 and sits at x
        // = 0, while the first and last sit at -500 and 500, the ends of the bar. A single stage
        // goes to the middle, which also avoids dividing by zero.
        const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.5f;
        engine::Image& face = BuildImage(engine::Format("Stage {0}", i + 1), page, {0.5f, kBarY}, kCardSize,
                                         kLocked, "roundedbox");
        face.SetRaycastTarget(false);
        engine::RectTransform::Of(face.gameObject()).SetAnchoredPosition({(t - 0.5f) * kBarWidth, 80.0f});
        auto& card = face.gameObject().AddComponent<StageCard>();
        card.stage = map.stages[i];
        engine::Text& target = BuildText("Target", face.transform(), {0.5f, 0.5f}, kCardSize, "", 28);
        target.SetColor({0.04f, 0.06f, 0.1f, 1.0f});
        target.SetRaycastTarget(false);
        card.progressText = &target;
        auto& prize = face.gameObject().AddComponent<Zorv::Player::Rewards::RewardItemUI>();
        prize.prizeText =
            &BuildLocalizedText("Prize", face.transform(), {0.5f, -0.2f}, {160.0f, 30.0f}, "", 20);
        prize.prizeText->text()->SetRaycastTarget(false);
        engine::Text& quantity =
            BuildText("Quantity", face.transform(), {0.5f, -0.5f}, {160.0f, 28.0f}, "", 20);
        quantity.SetColor(kText);
        quantity.SetRaycastTarget(false);
        prize.quantityText = &quantity;
        prize.hideQuantityForOne = false;
        card.rewardItemUI = &prize;
        // The three listeners capture this handle by value: the local reference ends with the loop
        // pass, and a call made after the image is destroyed then does nothing.
        const engine::Ref<engine::Image> look(&face);
        card.OnCompleted.AddListener([look] {
            if (look) look->SetColor(kCompleted);
        });
        card.OnCurrent.AddListener([look] {
            if (look) look->SetColor(kCurrent);
        });
        card.OnLocked.AddListener([look] {
            if (look) look->SetColor(kLocked);
        });
        // Added in the map's order, so a card's index in the controller is its stage's index in
        // the map.
        controller.stages.emplace_back(&card);
    }
}

// The bar under the cards: its fill's width follows the ladder.
void BuildBar(engine::Transform& page, VirusEventController& controller, const VirusEventSpec& spec) {
    engine::Image& track =
        BuildImage("Event Bar", page, {0.5f, kBarY}, {kBarWidth, 18.0f}, kTrack, "roundedbox");
    track.SetRaycastTarget(false);
    engine::GameObject& fill = engine::GameObject::Create("Fill", &track.transform());
    auto& fillImage = fill.AddComponent<engine::Image>();
    fillImage.SetColor(kAccent);
    fillImage.SetSprite("roundedbox");
    fillImage.SetRaycastTarget(false);
    auto& fillRect = engine::RectTransform::Of(fill);
    // Both anchors lie on the track's left edge and span its height. The horizontal size delta is
    // therefore the fill's width itself, and a vertical delta of zero keeps it as tall as the
    // track. With the pivot on the left, the fill grows to the right only.
    fillRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    fillRect.SetPivot({0.0f, 0.5f});
    fillRect.SetSizeDelta({0.0f, 0.0f});
    VirusEventController::ProgressValue& bar = controller.progressValues.emplace_back();
    bar.minValue = spec.barMin;
    bar.maxValue = spec.barMax;
    // The value is taken as a fraction of the bar: 0.4 gives a fill 400 units wide. Anything below
    // zero gives an empty bar instead of a negative width.
    bar.OnValueUpdated.AddListener([rect = engine::Ref(&fillRect)](float value) {
        if (rect) rect->SetSizeDelta({kBarWidth * std::max(0.0f, value), 0.0f});
    });
}

// One dot and one timer per attempt, plus a single text for the remaining time that the controller
// shares between them. With zero attempts only the heading and that text are built.
void BuildAttempts(engine::Transform& page, VirusEventController& controller, const VirusEventSpec& spec) {
    Phrase("Attempts", page, {0.5f, 0.36f}, {400.0f, 36.0f}, "VirusEvent/Attempts", 26, kText);
    const float step = kAttemptSize.x + 14.0f;
    for (int i = 0; i < spec.attempts; ++i) {
        engine::Image& dot = BuildImage(engine::Format("Attempt {0}", i + 1), page, {0.5f, 0.3f},
                                        kAttemptSize, kAccent, "circle");
        dot.SetRaycastTarget(false);
        // Centres the row on the page. A step is 48 units, so three dots stand at -48, 0 and 48,
        // and two at -24 and 24.
        const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(spec.attempts - 1)) * step;
        engine::RectTransform::Of(dot.gameObject()).SetAnchoredPosition({x, 0.0f});
        auto& countdown = dot.gameObject().AddComponent<TimeRemaining>();
        // The event's key and the attempt's index give each countdown a name of its own; two
        // attempts under one name could not be told apart.
        countdown.timerName = engine::Format("{0}/Attempt{1}", spec.key, i);
        countdown.hours = spec.attemptHours;
        UI::VirusEvent::Attempt& attempt = controller.attempts.emplace_back();
        attempt.timeRemaining = &countdown;
        const engine::Ref<engine::Image> look(&dot);
        attempt.OnEnabled.AddListener([look] {
            if (look) look->SetColor(kAccent);
        });
        attempt.OnDisabled.AddListener([look] {
            if (look) look->SetColor(kSpent);
        });
    }
    engine::Text& rest = BuildText("Recharge", page, {0.5f, 0.24f}, {300.0f, 32.0f}, "", 24);
    rest.SetColor(kText);
    rest.SetRaycastTarget(false);
    controller.textRemaining = &rest;
}

void BuildFightButton(engine::Transform& page, VirusEventController& controller,
                      UI::MainMenu::SceneController& flow) {
    // Anchored to the bottom edge and raised 140 units, so its distance from that edge does not
    // depend on the page's height.
    engine::Image& face = BuildImage("Fight", page, {0.5f, 0.0f}, {300.0f, 72.0f}, kAccent, "roundedbox");
    engine::RectTransform::Of(face.gameObject()).SetAnchoredPosition({0.0f, 140.0f});
    Phrase("Label", face.transform(), {0.5f, 0.5f}, {300.0f, 72.0f}, "VirusEvent/Fight", 36,
           {0.08f, 0.02f, 0.12f, 1.0f});
    auto& button = face.gameObject().AddComponent<engine::Button>();
    button.onClick.AddListener([screen = engine::Ref(&controller), scene = engine::Ref(&flow)] {
        // The attempt is tested here as well, not only through the button's interactable state.
        // The loading test must come before the spending, or a second press during the scene
        // change would cost another attempt.
        if (!screen || !scene || !screen->IsAvailableAttempt() || scene->loading()) return;
        screen->SpentAttempt();
        scene->LoadSceneDelayed(UI::MainMenu::SceneController::kVirusEventIndex);
    });
    const engine::Ref<engine::Button> fight(&button);
    // The controller's two events keep the button's state in step with the attempts; nothing here
    // sets a first state.
    controller.OnAvailableAttempt.AddListener([fight] {
        if (fight) fight->SetInteractable(true);
    });
    controller.OnUnAvailableAttempt.AddListener([fight] {
        if (fight) fight->SetInteractable(false);
    });
}

}  // namespace

std::vector<std::string> RegisterVirusEvent() {
    std::vector<std::string> errors;
    const VirusEventSpec spec = LoadVirusEvent(errors);
    // The registries' and the rewards' own problems are reported with theirs.
    std::vector<std::string> ignored;
    std::vector<std::string> rewardItems;
    // Only the ids are needed, to check that the rewards named by the stages exist.
    for (const RewardItemSpec& item : LoadRewards(ignored).items) rewardItems.push_back(item.id);
    for (std::string& problem : CheckReferences(spec, LoadCustomisation(ignored).registries, rewardItems))
        errors.push_back(std::move(problem));
    // Registered even when problems were found: they are only returned, and the caller decides
    // what to do about them.
    RegisterVirusEvent(spec);
    return errors;
}

// The reference stays valid, but the next registration changes what it refers to; copy the spec to
// keep the old numbers.
const VirusEventSpec& RegisteredVirusEvent() {
    return Registered();
}

void RegisterVirusEvent(const VirusEventSpec& spec) {
    using namespace Zorv::Microbes::Skins;
    Registered() = spec;
    // stageRewards is read with the same index as stages, so it must be at least as long. An empty
    // reward name leaves the stage without a reward.
    for (size_t i = 0; i < spec.stages.size(); ++i) {
        engine::Resources::RegisterAsset(
            StagePath(i), [target = spec.stages[i], reward = spec.stageRewards[i]] {
                auto stage = std::make_unique<Stage>();
                stage->targetProgress = target;
                if (!reward.empty())
                    stage->rewards.emplace_back(engine::Resources::Load<Zorv::Player::Rewards::RewardItem>(
                        kRewardItemsFolder + reward));
                return stage;
            });
    }
    // The spec is captured by value, as the factory is kept after this call, when the caller's
    // spec may be gone.
    engine::Resources::RegisterAsset(kStageMapPath, [spec] {
        auto map = std::make_unique<StageMap>();
        map->key = spec.key;
        map->nextStageResetsProgress = spec.nextStageResetsProgress;
        for (size_t i = 0; i < spec.stages.size(); ++i)
            map->stages.emplace_back(engine::Resources::Load<Stage>(StagePath(i)));
        return map;
    });
    for (size_t i = 0; i < spec.bosses.size(); ++i) {
        // Each boss becomes an editor holding its one skin, with the side bones, common to all
        // bosses, as its places.
        engine::Resources::RegisterAsset(BossPath(i), [boss = spec.bosses[i], places = spec.boss.sideBones] {
            std::unique_ptr<SkinEditor> editor = MakeSkinStore({boss.skin}, places);
            editor->store = false;
            editor->name = boss.name;
            return editor;
        });
    }
    // The collection loaded inside is registered just below, so this asset must not be loaded
    // before the function has finished.
    engine::Resources::RegisterAsset(kVirusHuntingPath, [] {
        auto statistics = std::make_unique<Management::Analitycs::VirusHuntingStatistics>();
        statistics->currentCollection = engine::Resources::Load<SkinCollection>(kBossesPath);
        return statistics;
    });
    // Needs only the count, since each boss is loaded by path. Entry i of the collection is boss i
    // of the spec.
    engine::Resources::RegisterAsset(kBossesPath, [count = spec.bosses.size()] {
        auto collection = std::make_unique<SkinCollection>();
        collection->skinDefaultSelectMode = SkinSelectMode::Custom;
        for (size_t i = 0; i < count; ++i)
            collection->skinData.emplace_back(engine::Resources::Load<SkinEditor>(BossPath(i)));
        return collection;
    });
}

engine::GameObject& BuildVirusEventScreen(UI::MainMenu::SceneController& flow) {
    const VirusEventSpec& spec = Registered();
    engine::Canvas& canvas = BuildOverlayCanvas("Virus Event", kPageOrder);
    engine::Transform& page = canvas.transform();
    Phrase("Title", page, {0.5f, 0.92f}, {600.0f, 70.0f}, "VirusEvent/Title", 52, kAccent);

    auto& controller = canvas.gameObject().AddComponent<VirusEventController>();
    controller.key = spec.key;
    auto* map = engine::Resources::Load<StageMap>(kStageMapPath);
    controller.stageMap = map;
    controller.bosses = engine::Resources::Load<Zorv::Microbes::Skins::SkinCollection>(kBossesPath);
    // Without a map the page has no cards, but the bar, attempts and button are still built.
    if (map) BuildCards(page, controller, *map);
    BuildBar(page, controller, spec);

    engine::LocalizedText& boss = Phrase("Boss", page, {0.5f, 0.45f}, {600.0f, 48.0f}, "", 36, kText);
    // The name is passed on as a phrase name, so the label shows it localized. A null info leaves
    // the previous boss's name standing.
    controller.OnBossInfoChanged.AddListener([name = engine::Ref(&boss)](ObjectInfoImage* info) {
        if (name && info) name->SetPhraseName(info->name);
    });
    BuildAttempts(page, controller, spec);
    BuildFightButton(page, controller, flow);
    canvas.gameObject().SetActive(false);
    return canvas.gameObject();
}

}  // namespace content
