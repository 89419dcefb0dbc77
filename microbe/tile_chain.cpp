/*
 * Sets only the sprite's height and keeps its width; without a sprite or target the size stays
 * unchanged.
 */
#include "microbe/tile_chain.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"

void TileChain::Update() {
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    engine::SpriteRenderer* sprite = spriteRenderer.Get();
    const engine::Transform* reached = target.Get();
    if (!sprite || !reached) return;
    // With a uniform scale of 2, a target 6 world units away measures 3 here.
    const float length = engine::Vector2(transform().InverseTransformPoint(reached->position())).magnitude();
    sprite->SetSize({sprite->size().x, length});
}
