#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"

namespace engine {

class GameObject;
class Transform;

// Where a template's root stands, as an editor prefab's root keeps its own transform: the
// root takes it before the builder runs (local to the parent, when there is one).
struct TemplatePose {
    Vector3 position;
    Vector3 eulerAngles;
    Vector3 scale{1.0f, 1.0f, 1.0f};
};

// A named factory that builds an object tree: what an editor prefab would be.
// The builder fills the given root; Awake and OnEnable run once the whole tree is built.
class Template {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Builder build, TemplatePose pose = {})
        : name_(std::move(name)), build_(std::move(build)), pose_(pose) {}

    const std::string& name() const { return name_; }
    const TemplatePose& pose() const { return pose_; }
    bool valid() const { return static_cast<bool>(build_); }
    void Build(GameObject& root) const {
        if (build_) build_(root);
    }

private:
    std::string name_;
    Builder build_;
    TemplatePose pose_;
};

// Builds a template; the root takes the template's name, the given parent and pose.
GameObject& Instantiate(const Template& source, Transform* parent = nullptr);
GameObject& Instantiate(const Template& source, Vector3 position, float rotation,
                        Transform* parent = nullptr);

template <class T>
T* Instantiate(const Template& source, Transform* parent = nullptr);

// While a scope lives, Awake and OnEnable of new components wait; they run, in creation
// order, when the outermost scope ends. Scene and template builders run inside one.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine

#include "engine/core/game_object.h"

template <class T>
T* engine::Instantiate(const Template& source, Transform* parent) {
    return Instantiate(source, parent).template GetComponent<T>();
}
