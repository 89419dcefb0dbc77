/*
 * The number overloads turn their value into text and hand it to the string overload, which alone
 * checks the target and the argument ID.
 */
#include "foundation/localized_text_controller.h"

#include "engine/core/format.h"
#include "engine/ui/localized_text.h"

namespace UI {

void LocalizedTextController::SetCurrentArg(const std::string& arg) {
    engine::LocalizedText* text = localizedText.Get();
    if (!text || currentArgID < 0) return;
    text->SetArgument(static_cast<size_t>(currentArgID), arg);
}

void LocalizedTextController::SetCurrentArg(int arg) {
    SetCurrentArg(std::to_string(arg));
}

void LocalizedTextController::SetCurrentArg(float arg) {
    SetCurrentArg(engine::FloatToShortestText(arg));
}

}  // namespace UI
