#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"
#include "foundation/tagged_parameter.h"
#include "microbe/injurable.h"
#include "microbe/microbe_parameter_changer.h"

namespace engine {
struct Sprite;
}
namespace Zorv::Microbes {
class Microbe;
}

namespace Zorv::Mechanics::Influences {

enum class InfluenceMode { Once = 0, Permanent = 1 };
enum class MicrobeInfluenceParameter { Health = 0, Speed = 1, Abstract = 2 };

// What a timed status effect is: its look, timing, strength and identity.
class InfluenceData {
public:
    InfluenceData() = default;
    InfluenceData(const InfluenceData&) = default;
    InfluenceData& operator=(const InfluenceData&) = default;
    virtual ~InfluenceData() = default;

    bool isGood = false;
    std::shared_ptr<const engine::Sprite> icon;
    float delay = 0.0f;
    TaggedAdvancedParameter time;  // seconds
    InfluenceMode mode = InfluenceMode::Once;
    TaggedAdvancedParameter value;  // for Health the damage, per second while Permanent
    std::vector<engine::Ref<engine::Object>> keys;

    // Every key of this data is among the other's (so no keys match anything).
    bool HasSameKeys(const InfluenceData& other) const;
};

class MicrobeInfluenceData : public InfluenceData {
public:
    // Does / undoes every additional changer on the microbe.
    void DoChangers(Zorv::Microbes::Microbe& microbe);
    void UnDoChangers(Zorv::Microbes::Microbe& microbe);

    MicrobeInfluenceParameter parameter = MicrobeInfluenceParameter::Health;
    std::vector<MicrobeParameterChanger> additionalParameterChangers;
};

// A timed status effect on the object it is added to. From its first frame it waits the
// data's delay, then acts once (Once) or every frame for its time (Permanent), and removes
// itself.
class Influence : public engine::Component {
public:
    float time = 0.0f;  // seconds left

    const std::shared_ptr<InfluenceData>& Data() const { return data; }
    // Starts or refreshes the effect: the time left becomes the data's full time.
    virtual void SetData(std::shared_ptr<InfluenceData> value);

    void Start() override;

protected:
    // The effect's action; the base has none.
    virtual void DoInfluence() {}

private:
    engine::Routine Life();

    std::shared_ptr<InfluenceData> data;
};

// An influence on a microbe: registered with it while it lasts, so that its extra
// parameter changes apply and the HUD shows it; a Health effect hurts it.
class MicrobeInfluence : public Influence {
public:
    InjuredEvent OnDamaged;  // every hit the effect deals

    Zorv::Microbes::Microbe* Microbe() const { return microbe.Get(); }
    // Data of another effect on a registered influence swaps the changes of the old for the new.
    void SetData(std::shared_ptr<InfluenceData> value) override;

    void Start() override;
    // A switched-off effect (its microbe pooled away) is over: it stops acting and undoes itself.
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void DoInfluence() override;

private:
    void Unregister();

    engine::Ref<Zorv::Microbes::Microbe> microbe;
    // The data as a microbe's effect, or none: kept by SetData, the data's only writer, so
    // that a tick does not look up the data's type.
    const MicrobeInfluenceData* effect = nullptr;
    bool registered = false;
};

class MicrobeInfluenceSignal : public engine::Event<MicrobeInfluence*> {};

}  // namespace Zorv::Mechanics::Influences
