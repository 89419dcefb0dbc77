/*
 * Drives an ExchangeDialog that turns one currency into another, through its slider, its two texts
 * and its button. Moving the slider calls the dialog, which shows what would remain and what would
 * be gained; Exchange then changes both purses. A change of the source purse comes back to the
 * dialog as a notice and resets the slider to the new range. The tests follow this loop, its
 * limits and the removal of the dialog's listener.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "progression/coin_manager.h"
#include "progression/exchange_dialog.h"
#include "tests/support/headless.h"

namespace {

using Economy::Coins::CoinManager;

// Genes into plasma at the default rate, the slider wired to the dialog.
class Exchange : public testsupport::HeadlessTest {
protected:
    // The dialog's references are filled in right after the component is added and before Step()
    // runs the first frame. The purse gets its 3 units before that too, so the dialog opens on a
    // range of 0 to 3.
    void SetUp() override {
        genes.coinTag = "Genes";
        plasma.coinTag = "Plasma";
        engine::GameObject& object = Make("Exchange");
        dialog = &object.AddComponent<ExchangeDialog>();
        slider = &Make("Slider", &object.transform()).AddComponent<engine::Slider>();
        slider->SetWholeNumbers(true);
        // This link lets a test move the slider alone and see the dialog's texts and button
        // follow.
        slider->onValueChanged.AddListener([this](float v) { dialog->OnValueChanged(v); });
        dialog->slider = slider;
        dialog->textFrom = &Make("From", &object.transform()).AddComponent<engine::Text>();
        dialog->textTo = &Make("To", &object.transform()).AddComponent<engine::Text>();
        dialog->exchangeButton = &Make("Go", &object.transform()).AddComponent<engine::Button>();
        dialog->coinFrom = &genes;
        dialog->coinTo = &plasma;
        genes.Transact(3);
        Step();
    }
    std::string From() const { return dialog->textFrom->text(); }
    std::string To() const { return dialog->textTo->text(); }
    bool CanExchange() const { return dialog->exchangeButton->interactable(); }

    CoinManager genes, plasma;
    ExchangeDialog* dialog = nullptr;
    engine::Slider* slider = nullptr;
};

TEST_F(Exchange, TheSliderRunsOverThePurseAndStartsAtNothing) {
    EXPECT_FLOAT_EQ(slider->maxValue(), 3.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(From(), "3");
    EXPECT_EQ(To(), "0");
    EXPECT_FALSE(CanExchange()) << "nothing to exchange";
}

TEST_F(Exchange, ThreeUnitsBecomeThreeHundred) {
    // At 100 plasma for one gene, 3 units are worth 300, and the From text shows what stays
    // behind: 3 - 3 = 0.
    slider->SetValue(3.0f);
    EXPECT_EQ(From(), "0");
    EXPECT_EQ(To(), "300");
    EXPECT_TRUE(CanExchange());
    dialog->Exchange();
    EXPECT_EQ(plasma.Coins(), 300);
    EXPECT_EQ(genes.Coins(), 0);
    EXPECT_FLOAT_EQ(slider->maxValue(), 0.0f) << "the purse's notice resets the slider";
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_FALSE(CanExchange());
}

TEST_F(Exchange, StepsMoveTheSliderInsideThePurse) {
    dialog->IncreaseValue();
    dialog->IncreaseValue();
    // Two steps from 0 select 2 units: worth 2 * 100 = 200, with 3 - 2 = 1 left.
    EXPECT_EQ(To(), "200");
    EXPECT_EQ(From(), "1");
    // Five more steps from 2 would reach 7, but the value stops at the purse's 3; the five steps
    // down stop at 0 in the same way.
    for (int i = 0; i < 5; ++i) dialog->IncreaseValue();
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    for (int i = 0; i < 5; ++i) dialog->DecreaseValue();
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_FALSE(CanExchange());
}

TEST_F(Exchange, AnEarningElsewhereWidensTheSlider) {
    slider->SetValue(2.0f);
    // The purse grows to 3 + 7 = 10. The selection of 2 is not carried over to the new range but
    // goes back to 0.
    genes.Transact(7);
    EXPECT_FLOAT_EQ(slider->maxValue(), 10.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

TEST_F(Exchange, AWorthPastTheIntRangeIsHeldAtItsTop) {
    // The purse itself is already held at the int maximum here, and a hundred times that amount is
    // far outside the range, so both the shown text and the payment must be limited.
    genes.Transact(std::numeric_limits<int>::max());
    slider->SetValue(slider->maxValue());
    EXPECT_EQ(To(), "2147483647");
    dialog->Exchange();
    EXPECT_EQ(plasma.Coins(), std::numeric_limits<int>::max()) << "never a negative payment";
}

TEST_F(Exchange, AGoneDialogNoLongerFollowsThePurse) {
    const size_t listeners = genes.OnCoinUpdated.GetListenerCount();
    engine::Destroy(&dialog->gameObject());
    // The step lets the destruction run its course before the listeners are counted.
    Step();
    EXPECT_EQ(genes.OnCoinUpdated.GetListenerCount(), listeners - 1);
    // A notice sent now must not reach the destroyed dialog.
    genes.Transact(1);
}

}  // namespace
