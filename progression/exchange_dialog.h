#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine
namespace Economy::Coins {
class CoinManager;
}

// Turns units of one currency into another at a fixed rate: a slider picks how many of the
// source's units go, the texts show what is left and what comes.
class ExchangeDialog : public engine::Component {
public:
    engine::Ref<Economy::Coins::CoinManager> coinFrom;
    engine::Ref<Economy::Coins::CoinManager> coinTo;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> textFrom;
    engine::Ref<engine::Text> textTo;
    engine::Ref<engine::Button> exchangeButton;
    int cost = 100;  // units of coinTo per unit of coinFrom

    // The slider's signal.
    void OnValueChanged(float value);
    void IncreaseValue();
    void DecreaseValue();
    void Exchange();

    void Start() override;
    void OnDestroy() override;

private:
    // What n units of the source bring, held at the top of the int range.
    int Worth(int units) const;
    void OnCoinUpdated(int coins, int difference);

    engine::Ref<Economy::Coins::CoinManager> followed;
};
