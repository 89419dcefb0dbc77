/*
 * Gives physics tests a headless world to build in and a component that records contact callbacks.
 * The fixture makes objects at a position, either a dynamic circle or a box without a body, and
 * advances the world by whole physics steps. The recorder turns trigger and collision callbacks
 * into text lines, copies them to an optional shared journal and then calls an optional hook.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "tests/support/headless.h"

namespace physicstest {

// The default fixed step: a frame of this length runs exactly one physics step.
inline constexpr float kStep = 0.02f;

class PhysicsTest : public testsupport::HeadlessTest {
protected:
    engine::PhysicsWorld& world() { return runtime().GetSystem<engine::PhysicsWorld>(); }
    void Steps(int count) { Step(count, kStep); }

    engine::GameObject& At(const std::string& name, engine::Vector2 position,
                           engine::Transform* parent = nullptr) {
        engine::GameObject& object = Make(name, parent);
        object.transform().SetPosition(position);
        return object;
    }
    // A dynamic body with a circle of the given radius.
    engine::Rigidbody2D& Ball(const std::string& name, engine::Vector2 position, float radius = 0.5f) {
        engine::GameObject& object = At(name, position);
        auto& body = object.AddComponent<engine::Rigidbody2D>();
        object.AddComponent<engine::CircleCollider2D>().SetRadius(radius);
        return body;
    }
    // A static box without a body.
    engine::BoxCollider2D& Wall(const std::string& name, engine::Vector2 position, engine::Vector2 size) {
        auto& box = At(name, position).AddComponent<engine::BoxCollider2D>();
        box.SetSize(size);
        return box;
    }
};

// One line per contact callback: "<receiver>:<Callback>:<other collider's object>".
class ContactLog : public engine::Component {
public:
    std::vector<std::string> lines;
    std::vector<engine::Collision2D> collisions;
    std::vector<std::string> otherTags;
    std::vector<std::string>* journal = nullptr;  // also written here when set
    std::function<void(const std::string& phase, engine::Collider2D& other)> react;

    int Count(const std::string& phase) const {
        int n = 0;
        for (const auto& line : lines) {
            // The colons on both sides make the phase match as a whole: "TriggerStay" finds
            // "A:TriggerStay:B", while "Stay" alone finds nothing there.
            if (line.find(":" + phase + ":") != std::string::npos) ++n;
        }
        return n;
    }

    void OnTriggerEnter2D(engine::Collider2D& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Note("TriggerStay", other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter2D(const engine::Collision2D& c) override { NoteCollision("CollisionEnter", c); }
    void OnCollisionStay2D(const engine::Collision2D& c) override { NoteCollision("CollisionStay", c); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { NoteCollision("CollisionExit", c); }

private:
    void Note(const std::string& phase, engine::Collider2D& other) {
        // The names are joined into a new string, so a line stays readable after either object is
        // gone.
        lines.push_back(gameObject().name + ":" + phase + ":" + other.gameObject().name);
        if (journal) journal->push_back(lines.back());
        otherTags.push_back(other.tag());
        // The hook runs last, so it already finds its own contact in lines, otherTags and the
        // journal.
        if (react) react(phase, other);
    }
    void NoteCollision(const std::string& phase, const engine::Collision2D& c) {
        // Triggers add nothing here, so collisions and lines match by index only while no trigger
        // has been noted. otherTags grows together with lines.
        collisions.push_back(c);
        Note(phase, *c.collider());
    }
};

}  // namespace physicstest
