#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/formatted_text_field.h"
#include "progression/coin_manager.h"
#include "progression/price.h"

namespace engine {
class Image;
class LocalizedText;
}  // namespace engine

namespace Economy::Coins {

enum class CoinViewType { Purse = 0, Price = 1, Custom = 2 };

// Shows an amount of a currency with its icon: the purse itself, a price (coloured by
// whether the purse holds it) or any other amount. Follows the currency while it lives.
class CoinViewer : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> icons;
    engine::Ref<CoinManager> manager;  // followed from the first frame
    CoinViewType viewType = CoinViewType::Purse;
    std::vector<FormattedTextField> textFields;
    std::vector<engine::Ref<engine::LocalizedText>> localizedTextFields;
    engine::Color normalColor = engine::Color::white();
    engine::Color notEnoughColor{0.9f, 0.1f, 0.1f, 1.0f};
    engine::Event<> OnEnoughPrice;
    engine::Event<> OnNotEnoughPrice;

    CoinManager* Manager() const { return manager.Get(); }
    // Follows the new currency instead of the old, showing its icon.
    void SetManager(CoinManager* value);
    int Value() const { return value; }
    // Shows the amount; a price viewer first colours it by whether the purse holds it.
    void SetValue(int amount);
    // The amount shown as a price of the currency, without multiplier or sale share.
    Economy::Coins::Price Price() const;
    void SetPrice(const Economy::Coins::Price& price);

    void Start() override;
    void OnDestroy() override;

private:
    void Follow(CoinManager* currency);
    void Unfollow();
    void ShowIcon();
    void Paint(engine::Color color);
    void OnCoinUpdated(int coins, int difference);

    engine::Ref<CoinManager> followed;
    int value = 0;
};

}  // namespace Economy::Coins
