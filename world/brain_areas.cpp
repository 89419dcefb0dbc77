/*
 * Wires the graph of nodes by which an AI microbe weighs its enemies. The self area holds the
 * constants and its own readings, and builds a defence and a hunting area whose lists start
 * without enemies. An enemy area combines its microbe's readings with the self nodes into one win
 * factor and adds that node to both lists. Its destructor does not take the node out, so Free has
 * to be called before an enemy area is dropped.
 */
#include "world/brain_areas.h"

#include "microbe/microbe.h"
#include "world/ai_controller.h"
#include "world/ai_object_factor_methods.h"

namespace Zorv::Microbes::Control::AI {

namespace {

using Methods = AiObjectFactorMethods;

std::shared_ptr<RecordNode> Constant(engine::Ref<engine::Object> obj, float weight) {
    return std::make_shared<RecordNode>(std::make_shared<ObjectFactor>(std::move(obj), weight));
}

std::shared_ptr<SingleRecordNode> Single(RecordInput input,
                                         Neurons::SingleParameterAiDelegate<Record> method) {
    return std::make_shared<SingleRecordNode>(std::move(input), std::move(method));
}

std::shared_ptr<DoubleRecordNode> Double(RecordInput first, RecordInput second,
                                         Neurons::DoubleParameterAiDelegate<Record> method) {
    return std::make_shared<DoubleRecordNode>(std::move(first), std::move(second), std::move(method));
}

}  // namespace

SelfBrainArea::SelfBrainArea(AIController& controller) {
    engine::Ref<engine::Object> microbe = controller.microbe;
    frightPoint = Constant(microbe, controller.frightPoint);
    fearFactor = Constant(microbe, controller.fearFactor);
    greed = Constant(microbe, controller.greed);
    aggresionPoint = Constant(microbe, controller.aggresionPoint);
    n_self = Constant(microbe, 0.0f);
    n_selfAI = Constant(&controller, 0.0f);
    n_provocativeDistance = Constant(microbe, controller.maxProvocativeDistance);
    n_health = Single(n_self, &Methods::GetHealth);
    n_revenge = Single(n_selfAI, &Methods::GetRevenge);
    n_power = Single(n_self, &Methods::GetCombatPower);
    // Both constructors copy node pointers out of this half-built area, so the constants above
    // must exist by now; built earlier, the areas would be wired to null.
    defenceBrainArea = std::make_shared<DefenceBrainArea>(*this);
    huntingBrainArea = std::make_shared<HuntingBrainArea>(*this);
    // Joins the two branches, so that one UncashAll on the self area reaches both.
    auto outputs = std::make_shared<Neurons::UncachePoint>();
    outputs->points = {defenceBrainArea->mainOutput, huntingBrainArea->mainOutput};
    mainOutput = outputs;
}

DefenceBrainArea::DefenceBrainArea(SelfBrainArea& self) {
    // With a frightPoint of -1, win factors of -3 and 2 leave only -3, which a fearFactor of 2
    // turns into -6.
    dangers = std::make_shared<Neurons::MultiConnectedMultiAiModule<Record>>(self.frightPoint,
                                                                             &Methods::RemoveAllLarger);
    fearEffect = std::make_shared<Neurons::SingleConnectedMultiAiModule<Record>>(dangers, self.fearFactor,
                                                                                 &Methods::MultiplyAll);
    mainOutput = fearEffect;
}

HuntingBrainArea::HuntingBrainArea(SelfBrainArea& self) {
    // The choice of the largest needs no threshold node, hence the null. With a best win factor of
    // 3 and greed 0.5 the product is 1.5, which an aggresionPoint of 2 turns into 0.
    priorityVictim = std::make_shared<Neurons::MultiConnectedAiModule<Record>>(nullptr, &Methods::FindMax);
    greedFactor = Double(priorityVictim, self.greed, &Methods::Multiply);
    aggresion = Double(greedFactor, self.aggresionPoint, &Methods::ZeroIfSmaller);
    mainOutput = aggresion;
}

// Shares ownership of both lists, so Free still works after the self area is gone.
EnemyBrainArea::EnemyBrainArea(Microbe& enemy, SelfBrainArea& self)
    : victims(self.huntingBrainArea->priorityVictim), dangers(self.defenceBrainArea->dangers) {
    n_enemy = Constant(&enemy, 0.0f);
    n_health = Single(n_enemy, &Methods::GetHealth);
    n_visibility = Single(n_enemy, &Methods::GetVisibility);
    n_distance = Double(n_enemy, self.n_self, &Methods::GetMicrobeDistance);
    // A more visible enemy counts as nearer: distance 6 at visibility 2 becomes 3, which is then
    // set against maxProvocativeDistance.
    n_visibilityFactor = Double(n_distance, n_visibility, &Methods::DivideAndSaveFirst);
    n_distanceFactor = Double(n_visibilityFactor, self.n_provocativeDistance, &Methods::UnFillPercentOf);
    // The order of inputs matters: the enemy's node comes second, and it is the second record's
    // object that the result carries on.
    n_healthFactor = Double(self.n_health, n_health, &Methods::SignedDivideForSecond);
    n_power = Single(n_enemy, &Methods::GetCombatPower);
    n_powerFactor = Double(self.n_power, n_power, &Methods::SignedDivideForSecond);
    n_winFactor = Double(n_powerFactor, n_healthFactor, &Methods::Add);
    n_winFactorByDistance = Double(n_winFactor, n_distanceFactor, &Methods::Multiply);
    n_winFactorByRevenge = Double(n_winFactorByDistance, self.n_revenge, &Methods::Revenge);
    // The same node goes into both lists, so hunting and defence judge the enemy by one number.
    victims->Add(n_winFactorByRevenge);
    dangers->Add(n_winFactorByRevenge);
    mainOutput = n_winFactorByRevenge;
}

Microbe* EnemyBrainArea::Enemy() const {
    // The record holds a plain object reference, so a cast is needed; it gives null for an empty
    // reference too, and callers must check.
    const Record& record = n_enemy->data;
    return record ? dynamic_cast<Microbe*>(record->obj.Get()) : nullptr;
}

void EnemyBrainArea::Free() {
    victims->Remove(n_winFactorByRevenge);
    dangers->Remove(n_winFactorByRevenge);
}

}  // namespace Zorv::Microbes::Control::AI
