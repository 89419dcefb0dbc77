/*
 * One living hint, held in a static reference, is the pattern for the others. `Awake` claims that
 * role and hides the hint; the spawn calls then ask its spawner for a copy and give it the text,
 * colour and size. The overload with a position checks the view first and places the copy last.
 */
#include "foundation/text_hint.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "world/spawner.h"

namespace Effects {

engine::Ref<TextHint> TextHint::template_;

namespace {

// A hint whose object is on its way out (its scene unloading) no longer counts.
bool Living(const TextHint* hint) {
    return hint && !hint->IsDestroying() && !hint->gameObject().IsDestroying();
}

}  // namespace

void TextHint::Awake() {
    // A hint that wakes while the template lives leaves here and stays active; going on would
    // replace the template and hide the new hint.
    if (Living(template_.Get())) return;
    template_ = this;
    main = engine::Camera::main();
    gameObject().SetActive(false);
}

TextHint* TextHint::SpawnFromTemplate(const std::string& text, float /*timeToDestroy*/, engine::Color color,
                                      float fontSizeCoef) {
    TextHint* source = template_.Get();
    if (!Living(source) || !source->spawner) return nullptr;
    engine::GameObject* object = source->spawner->SpawnAndReturn();
    TextHint* hint = object ? object->GetComponent<TextHint>() : nullptr;
    // A copy without a `TextHint` gives null, while one without a text mesh is returned unstyled.
    if (!hint || !hint->text) return hint;
    hint->text->SetText(text);
    hint->text->SetColor(color);
    if (source->text) {
        // Scaled from the template's size rather than the copy's own, so a copy used twice would
        // not grow twice: 15 times 1.5 is 22.5, set as 22.
        hint->text->SetFontSize(
            static_cast<int>(static_cast<float>(source->text->fontSize()) * fontSizeCoef));
    }
    return hint;
}

TextHint* TextHint::SpawnFromTemplate(const std::string& text, float timeToDestroy, engine::Color color,
                                      float fontSizeCoef, engine::Vector3 worldPos) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    engine::Vector3 viewport = camera->WorldToViewportPoint(worldPos);
    // The view spans 0 to 1 on both axes, edges included. Testing before the spawn means a point
    // outside it creates no object.
    if (viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f) return nullptr;
    TextHint* hint = SpawnFromTemplate(text, timeToDestroy, color, fontSizeCoef);
    if (hint) hint->SetWorldPosition(worldPos);
    return hint;
}

engine::Vector3 TextHint::SetWorldPosition(engine::Vector3 worldPos) {
    transform().SetPosition(worldPos);
    return transform().position();
}

}  // namespace Effects
