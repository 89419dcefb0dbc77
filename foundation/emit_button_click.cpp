/*
 * Raises the button's click event directly, with no pointer input involved.
 */
#include "foundation/emit_button_click.h"

#include "engine/ui/button.h"

void EmitButtonClick::Emit() {
    if (engine::Button* target = button.Get()) target->onClick.Invoke();
}
