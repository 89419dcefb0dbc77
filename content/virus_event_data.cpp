/*
 * Reads the virus event's settings and checks the names they use. A file or a given text is parsed
 * and passed to VirusEventFrom, which fills a spec over its defaults and reports problems as it
 * goes on. Stages and their rewards are kept in two vectors that share an index. CheckReferences
 * runs on a finished spec, because it needs the registries and reward ids that the document itself
 * does not hold.
 */
#include "content/virus_event_data.h"

#include <algorithm>
#include <cmath>

#include "content/asset_reader.h"
#include "engine/core/format.h"

namespace content {

namespace {

using engine::Json;

constexpr const char* kVirusEventFile = "virus_event.json";
constexpr Range kAttemptsRange{1, 20};
// From one hour up to a week, 168 hours.
constexpr Range kHoursRange{1, 24 * 7};

VirusEventSpec VirusEventFrom(const Json& json, std::vector<std::string>& errors) {
    VirusEventSpec spec;
    if (!IsDocument(json, kVirusEventFile, errors)) return spec;
    AssetReader read(errors);
    const std::string where = kVirusEventFile;
    spec.key = read.Get<std::string>(json, "key", where, "");
    if (spec.key.empty()) read.Error(where, "'key' must name the stored event");
    if (const Json* stages = read.Array(json, "stages", where)) {
        for (size_t i = 0; i < stages->size(); ++i) {
            const std::string at = engine::Format("{0}: stages[{1}]", where, i);
            const Json& stage = (*stages)[i];
            const float value = read.Get<float>(stage, "target", at, 0.0f);
            // The last target accepted, not the last one listed: of 100, 50 and 300, the 50 is
            // dropped and 300 is compared with 100.
            const float previous = spec.stages.empty() ? 0.0f : spec.stages.back();
            // Written as a negated test so that NaN, which fails both comparisons, is refused too.
            // The first target must be above 0.
            if (!(value > previous && value < 1e9f)) {
                read.Error(at, "a target must be a number above the last");
                continue;
            }
            spec.stages.push_back(value);
            // Added in the same pass as the target, also when there is no prize, so that
            // stageRewards[i] belongs to stages[i].
            spec.stageRewards.push_back(read.Optional<std::string>(stage, "reward", at, ""));
        }
        if (spec.stages.empty()) read.Error(where, "the event needs a stage");
    }
    spec.nextStageResetsProgress = read.Get<bool>(json, "nextStageResetsProgress", where, false);
    if (const Json* bar = read.Object(json, "bar", where)) {
        spec.barMin = read.Get<float>(*bar, "min", where + ": bar", spec.barMin);
        spec.barMax = read.Get<float>(*bar, "max", where + ": bar", spec.barMax);
        // 0 and 1 are allowed as ends, but equal ends are not, since the bar would have no length.
        if (!(spec.barMin >= 0.0f && spec.barMin < spec.barMax && spec.barMax <= 1.0f))
            read.Error(where + ": bar", "'min' and 'max' must rise within 0 to 1");
    }
    if (const Json* attempts = read.Object(json, "attempts", where)) {
        spec.attempts = read.Count(*attempts, "count", where + ": attempts", kAttemptsRange, spec.attempts);
        spec.attemptHours =
            read.Count(*attempts, "hours", where + ": attempts", kHoursRange, spec.attemptHours);
    }
    spec.returnDelay = read.Positive(json, "returnDelay", where, spec.returnDelay);
    spec.rewardDelay = read.Get<float>(json, "rewardDelay", where, spec.rewardDelay);
    // Both limits are allowed, so 0 is a valid wait. A value outside them is reported and replaced
    // by 0.5, the field's own default.
    if (!(spec.rewardDelay >= 0.0f && spec.rewardDelay <= 60.0f)) {
        read.Error(where, "'rewardDelay' must lie in 0 to 60");
        spec.rewardDelay = 0.5f;
    }
    spec.arenaRadius = read.Positive(json, "arenaRadius", where, spec.arenaRadius);
    if (const Json* boss = read.Object(json, "boss", where))
        spec.boss = ReadBody(read, *boss, where + ": boss");
    if (const Json* bosses = read.Array(json, "bosses", where)) {
        for (size_t i = 0; i < bosses->size(); ++i) {
            const std::string at = engine::Format("{0}: bosses[{1}]", where, i);
            BossSpec boss;
            boss.name = read.Get<std::string>((*bosses)[i], "name", at, "");
            // Kept as raw JSON here; CheckReferences has it checked against the registries.
            if (const Json* skin = read.Object((*bosses)[i], "skin", at)) boss.skin = *skin;
            spec.bosses.push_back(std::move(boss));
        }
        if (spec.bosses.empty()) read.Error(where, "the event needs a boss");
    }
    return spec;
}

}  // namespace

VirusEventSpec LoadVirusEvent(std::vector<std::string>& errors) {
    auto json = ReadAssetFile(kVirusEventFile, errors);
    return json ? VirusEventFrom(*json, errors) : VirusEventSpec{};
}

VirusEventSpec ReadVirusEvent(std::string_view text, std::vector<std::string>& errors) {
    auto json = ParseAssetText(text, kVirusEventFile, errors);
    return json ? VirusEventFrom(*json, errors) : VirusEventSpec{};
}

// Each boss's skin is checked against the side bones of event.boss, the one body the bosses share.
std::vector<std::string> CheckReferences(const VirusEventSpec& event, const RegistriesSpec& registries,
                                         const std::vector<std::string>& rewardItems) {
    std::vector<std::string> problems;
    for (size_t i = 0; i < event.bosses.size(); ++i)
        CheckSkin(event.bosses[i].skin, registries, event.boss.sideBones,
                  engine::Format("{0}: bosses[{1}].skin", kVirusEventFile, i), problems);
    for (size_t i = 0; i < event.stageRewards.size(); ++i) {
        const std::string& reward = event.stageRewards[i];
        // An empty reward means a stage without a prize and is passed over.
        if (!reward.empty() && std::find(rewardItems.begin(), rewardItems.end(), reward) == rewardItems.end())
            problems.push_back(
                engine::Format("{0}: stages[{1}]: no reward item '{2}'", kVirusEventFile, i, reward));
    }
    return problems;
}

}  // namespace content
