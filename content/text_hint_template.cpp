/*
 * Registers a template whose build function gives a copy its text, spawner, hint and timer, and
 * hands the hint the text and spawner it works with.
 */
#include "content/text_hint_template.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/render/text_mesh.h"
#include "foundation/destroy_timer.h"
#include "foundation/text_hint.h"
#include "world/spawner.h"

namespace content {

void RegisterTextHint() {
    engine::Resources::RegisterTemplate(
        kTextHintPath, engine::Template(kTextHintPath, [](engine::GameObject& root) {
            auto& text = root.AddComponent<engine::TextMesh>();
            text.SetFontSize(40);
            text.SetCharacterSize(0.25f);  // 40 px of font make one world unit
            text.SetSortingOrder(100);
            auto& spawner = root.AddComponent<Zorv::Mechanics::Spawn::Spawner>();
            // Looked up by path when a copy is built, not captured at registration: the template
            // does not exist yet while this function is being passed to it.
            if (const engine::Template* self = engine::Resources::LoadTemplate(kTextHintPath))
                spawner.original = *self;
            auto& hint = root.AddComponent<Effects::TextHint>();
            hint.text = &text;
            hint.spawner = &spawner;
            root.AddComponent<DestroyTimer>().destroyTimer = 1.5f;
        }));
}

}  // namespace content
