/*
 * Shows values as text in a field and reads them back by parsing that text, so the shown string is
 * the only place a number is kept. The number setters turn the value into a string and hand it to
 * the base `Text` setter, which fills the field and raises the text events; the typed signal
 * follows last. `Change` reads, adds and writes along the same path.
 */
#include "foundation/text_controllers.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "engine/core/format.h"
#include "engine/ui/text.h"

namespace UI::TextControllers {

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The whole text as a number of type T, else 0.
template <class T>
T ParseOrZero(std::string_view text) {
    text = Trimmed(text);
    // `from_chars` takes neither leading blanks nor a plus sign, so both go first: " +12 " reads
    // as 12.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number must fill the whole text and fit `T`: "12abc" stops early and "99999999999"
    // overflows an `int`, so both read as 0.
    if (error != std::errc() || end != text.data() + text.size()) return T{};
    return value;
}

}  // namespace

std::string TextController::Text() const {
    const engine::Text* field = textComponent.Get();
    return field ? field->text() : std::string();
}

void TextController::Text(const std::string& text) {
    engine::Text* field = textComponent.Get();
    if (!field) return;
    field->SetText(text);
    if (text.empty())
        OnEmpty.Invoke();
    else
        OnNotEmpty.Invoke();
    OnTextChanged.Invoke(text);
}

// Raises the text events but not `OnFloatChanged`.
void FloatTextController::SetFloat(float value) {
    Text(engine::Format(format, value));
}

float FloatTextController::Float() const {
    return ParseOrZero<float>(Text());
}

void FloatTextController::Float(float value) {
    if (!textComponent) return;
    SetFloat(value);
    OnFloatChanged.Invoke(value);
}

void FloatTextController::Change(float delta) {
    // The sum starts from the shown text, so whatever `format` rounds away is gone before the next
    // change.
    Float(Float() + delta);
}

void IntegerTextController::SetInteger(int value) {
    Text(std::to_string(value));
}

int IntegerTextController::Integer() const {
    return ParseOrZero<int>(Text());
}

void IntegerTextController::Integer(int value) {
    if (!textComponent) return;
    // `std::clamp` needs its lower bound not above the upper; with `max` below `min` the inner
    // `std::max` makes every value `min`.
    SetInteger(std::clamp(value, min, std::max(min, max)));
    OnIntegerChanged.Invoke(value);
}

void IntegerTextController::Change(int delta) {
    // Summed in 64 bits, since two `int` values can overflow an `int`; past the range check the
    // cast back loses nothing.
    const int64_t sum = static_cast<int64_t>(Integer()) + delta;
    if (sum < min || sum > max) return;
    Integer(static_cast<int>(sum));
}

}  // namespace UI::TextControllers
