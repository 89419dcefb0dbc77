#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Zorv::Microbes::Items {

class Item;

enum class ItemPointMode { Once = 0, Permanent = 1 };
enum class ItemPointPurpose { Attack = 0, Defence = 1, Move = 2 };
enum class ItemPointType { Directional = 0, Point = 1 };

// Tells the AI where and how to use an item; a Once point locks itself for its countdown
// after use.
class ItemPoint : public engine::Component {
public:
    engine::Ref<Items::Item> item;
    float power = 0.0f;
    float lockedPower = 0.0f;
    ItemPointMode mode = ItemPointMode::Once;
    ItemPointPurpose purpose = ItemPointPurpose::Attack;
    ItemPointType type = ItemPointType::Directional;
    float angle = 0.0f;
    float radius = 0.0f;
    float timeToRelease = 0.0f;

    float Power() const { return locked ? lockedPower : power; }
    ItemPointMode Mode() const { return mode; }
    ItemPointPurpose Purpose() const { return purpose; }
    ItemPointType Type() const { return type; }
    float CountDown() const { return countDown; }
    void SetCountDown(float seconds) { countDown = seconds; }
    Items::Item* Item() const { return item.Get(); }
    float Angle() const { return angle; }
    float Radius() const { return radius; }
    float TimeToRelease() const { return timeToRelease; }
    bool Locked() const { return locked; }

    virtual void Activate();
    virtual bool IsAvailable() const;
    // Called when the item is attached.
    virtual void Initialize() {}
    void Lock();
    void UnlockPower();

    void OnEnable() override;
    const engine::MethodTable* Methods() const override;

protected:
    float countDown = 0.0f;  // seconds locked after use

private:
    bool locked = false;
};

}  // namespace Zorv::Microbes::Items
