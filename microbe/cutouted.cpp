/*
 * Reads and writes float properties on one renderer's material, and duplicates a picture so that
 * the duplicate can be cut separately. Copy builds the new object and points its renderer at the
 * new sprite renderer. Get and Set both go through that reference, which may be empty: a read then
 * gives 0 and a write is dropped.
 */
#include "microbe/cutouted.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

namespace {

void CopyLook(const engine::SpriteRenderer& from, engine::SpriteRenderer& to) {
    to.SetSprite(from.sprite());
    to.SetDrawMode(from.drawMode());
    to.SetSize(from.size());
    to.SetColor(from.color());
    to.SetFlipX(from.flipX());
    to.SetFlipY(from.flipY());
    to.SetSortingLayerName(from.sortingLayerName());
    to.SetSortingOrder(from.sortingOrder());
    to.SetSharedMaterial(from.sharedMaterial());
}

}  // namespace

Cutouted& Cutouted::Copy(const Cutouted& origin) {
    const engine::GameObject& source = origin.gameObject();
    const engine::Transform& pose = source.transform();
    engine::GameObject& copy = engine::GameObject::Create(source.name, pose.parent());
    // The copy goes back to the caller still inactive, so it has to be switched on there once its
    // edges are set.
    copy.SetActive(false);
    copy.tag = source.tag;
    copy.layer = source.layer;
    copy.transform().SetLocalPosition(pose.localPosition());
    copy.transform().SetLocalEulerAngles(pose.localEulerAngles());
    copy.transform().SetLocalScale(pose.localScale());
    auto& cut = copy.AddComponent<Cutouted>();
    // With another kind of renderer, or none, the copy has an empty renderer and its edges read 0.
    if (const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(origin.renderer.Get())) {
        auto& drawn = copy.AddComponent<engine::SpriteRenderer>();
        CopyLook(*sprite, drawn);
        cut.renderer = &drawn;
    }
    return cut;
}

float Cutouted::Get(const char* property) const {
    engine::Renderer* drawn = renderer.Get();
    return drawn ? drawn->material().GetFloat(property) : 0.0f;
}

void Cutouted::Set(const char* property, float value) {
    if (engine::Renderer* drawn = renderer.Get()) drawn->material().SetFloat(property, value);
}
