/*
 * Gives each kind of payload a named signal type, derived from engine::Event so that the named
 * types stay distinct even where their payloads match. Payload classes are only declared ahead,
 * which is enough for pointers, references and shared pointers; code that looks inside a payload
 * must include its definition.
 */
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace engine {
class Object;
class Transform;
class Collider2D;
class Collision2D;
class Rigidbody2D;
struct Sprite;
}  // namespace engine

class ObjectInfo;
class ObjectInfoImage;

// Signal fields carrying one typed value. A signal without a payload is a plain engine::Event<>.
class FloatSignal : public engine::Event<float> {};
class IntSignal : public engine::Event<int> {};
class IntIntSignal : public engine::Event<int, int> {};
class StringSignal : public engine::Event<std::string> {};
class ObjectSignal : public engine::Event<engine::Object*> {};
class TransformSignal : public engine::Event<engine::Transform*> {};
class ObjectInfoSignal : public engine::Event<ObjectInfo*> {};
class ObjectInfoImageSignal : public engine::Event<ObjectInfoImage*> {};

namespace Events {

class BoolSignal : public engine::Event<bool> {};
class ColorSignal : public engine::Event<engine::Color> {};
class TimeSpanSignal : public engine::Event<std::chrono::milliseconds> {};
// Shared ownership lets a listener keep the sprite by copying the pointer; the raw pointers in the
// other signals give no such hold.
class SpriteSignal : public engine::Event<std::shared_ptr<const engine::Sprite>> {};
class RigidBodySignal : public engine::Event<engine::Rigidbody2D*> {};
// The other collider of a trigger contact.
class TriggerSignal : public engine::Event<engine::Collider2D*> {};
// The contact is passed by reference, so a listener that needs it after the call should copy the
// values it uses.
class CollisionSignal : public engine::Event<const engine::Collision2D&> {};

}  // namespace Events

namespace Extensions::Events {

// Inside Extensions, a plain Events:: finds this namespace first; the signals of the outer one
// need ::Events:: there.
class TriggerSignal : public engine::Event<engine::Collider2D*> {};
class CollisionSignal : public engine::Event<const engine::Collision2D&> {};

}  // namespace Extensions::Events
