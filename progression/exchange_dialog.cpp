/*
 * Keeps a slider, two texts and a button matched to the source currency's balance. A balance
 * update resets the slider's range and position, and OnValueChanged derives the texts and the
 * button state from the position. Exchange reads the position and posts one transaction to each
 * currency.
 */
#include "progression/exchange_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "progression/coin_manager.h"

void ExchangeDialog::Start() {
    Economy::Coins::CoinManager* source = coinFrom.Get();
    if (!source) return;
    source->OnCoinUpdated.AddListener(this, &ExchangeDialog::OnCoinUpdated);
    // Remembers the currency subscribed to, so OnDestroy unsubscribes from it even if coinFrom has
    // changed since.
    followed = source;
    OnCoinUpdated(source->Coins(), 0);
}

void ExchangeDialog::OnDestroy() {
    if (Economy::Coins::CoinManager* source = followed.Get())
        source->OnCoinUpdated.RemoveListener(this, &ExchangeDialog::OnCoinUpdated);
}

void ExchangeDialog::OnCoinUpdated(int coins, int /*difference*/) {
    if (engine::Slider* picker = slider.Get()) {
        // A negative balance gives an empty range from 0 to 0 rather than an inverted one.
        picker->SetRange(0.0f, static_cast<float>(std::max(coins, 0)));
        picker->SetValue(0.0f);
    }
    // Called directly so the texts and button refresh without relying on the slider, which may be
    // absent, to raise its signal.
    OnValueChanged(0.0f);
}

int ExchangeDialog::Worth(int units) const {
    // Multiplying as doubles avoids int overflow: 30,000,000 units at a cost of 100 make
    // 3,000,000,000, which is held at 2,147,483,647.
    return engine::Mathf::SaturatingToInt(static_cast<double>(units) * static_cast<double>(cost));
}

void ExchangeDialog::OnValueChanged(float value) {
    const int units = engine::Mathf::SaturatingToInt(value);
    if (engine::Button* button = exchangeButton.Get()) button->SetInteractable(units > 0);
    // With a top of 10 and the slider at 3, textFrom shows 7 and textTo, at a cost of 100, shows
    // 300.
    const float top = slider ? slider->maxValue() : 0.0f;
    if (engine::Text* text = textFrom.Get())
        text->SetText(std::to_string(engine::Mathf::SaturatingToInt(top - value)));
    if (engine::Text* text = textTo.Get()) text->SetText(std::to_string(Worth(units)));
}

void ExchangeDialog::IncreaseValue() {
    if (engine::Slider* picker = slider.Get()) picker->SetValue(picker->value() + 1.0f);
}

void ExchangeDialog::DecreaseValue() {
    if (engine::Slider* picker = slider.Get()) picker->SetValue(picker->value() - 1.0f);
}

void ExchangeDialog::Exchange() {
    engine::Slider* picker = slider.Get();
    Economy::Coins::CoinManager* source = coinFrom.Get();
    Economy::Coins::CoinManager* target = coinTo.Get();
    if (!picker || !source || !target) return;
    // Fixed before either transaction, because OnCoinUpdated moves the slider back to 0.
    const int units = engine::Mathf::SaturatingToInt(picker->value());
    target->Transact(Worth(units));
    source->Transact(-units);
}
