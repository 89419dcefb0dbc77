/*
 * Turns an effect's spec into the data object that an influence zone hands on, new at each call,
 * so that two zones built from one spec do not share it.
 */
#include "content/influence_data.h"

#include "engine/render/sprite.h"

namespace content {

std::shared_ptr<Zorv::Mechanics::Influences::MicrobeInfluenceData> MakeInfluenceData(
    const InfluenceSpec& spec) {
    auto data = std::make_shared<Zorv::Mechanics::Influences::MicrobeInfluenceData>();
    data->isGood = spec.isGood;
    data->icon = engine::Sprites::Get(spec.icon);
    data->delay = spec.delay;
    data->time = spec.time;
    data->mode = spec.mode;
    data->parameter = spec.parameter;
    data->value = spec.value;
    // The tags follow the number, so that assigning the number cannot reset them.
    data->value.tags = spec.damageTags;
    for (const auto& [parameter, value] : spec.changers) {
        MicrobeParameterChanger changer;
        changer.parameter = parameter;
        changer.valueMultiplier = value;
        data->additionalParameterChangers.push_back(changer);
    }
    return data;
}

}  // namespace content
