/*
 * Keeps an object's component list, active state and scene in step with its parent and the
 * runtime. A component is built inside a ConstructingScope, then Attach records its callbacks,
 * lists it and tells the runtime. SetActive and OnParentChanged both work out the state in the
 * hierarchy and pass a change to PropagateActive, which notifies the runtime before walking down
 * the children. The lookups scan the runtime's objects and skip inactive ones and those being
 * destroyed.
 */
#include "engine/core/game_object.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace engine {

namespace detail {
namespace {
GameObject* constructingOwner = nullptr;
}
// Remembers the outer owner, so a constructor that adds a component to another object gets its own
// owner back afterwards. Scopes must close in reverse order.
ConstructingScope::ConstructingScope(GameObject* owner) : previous(constructingOwner) {
    constructingOwner = owner;
}
ConstructingScope::~ConstructingScope() {
    constructingOwner = previous;
}
GameObject* ConstructingOwner() {
    return constructingOwner;
}
}  // namespace detail

GameObject::GameObject() = default;

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return Runtime::Current().CreateObject(std::move(name), parent);
}

void GameObject::Attach(std::unique_ptr<Component> component, unsigned callbackMask) {
    Component& c = *component;
    // Set before listing, because StampComponents reads the mask to decide whether contact
    // callbacks changed.
    c.callbackMask_ = callbackMask;
    AddToList(std::move(component));
    if (Runtime* runtime = Runtime::TryCurrent()) runtime->Attach(c);
}

void GameObject::AddToList(std::unique_ptr<Component> component) {
    const Component& added = *component;
    components_.push_back(std::move(component));
    StampComponents(added);
}

void GameObject::TakeFromList(const Component& component) {
    StampComponents(component);  // while the component is still there to be read
    // The list owns its components, so this destroys the one passed in; the reference must not be
    // used afterwards.
    std::erase_if(components_,
                  [&component](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void GameObject::StampComponents(const Component& changed) {
    // Counting up first makes 1 the earliest stamp, so 0 means the list has not changed yet.
    componentsStamp_ = ++detail::componentListChanges;
    if (changed.callbackMask_ & detail::ContactCallbackBits) ++detail::contactComponentChanges;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent, only the object's own flag changes here.
    bool parentActive = !transform_->parent() || transform_->parent()->gameObject().activeInHierarchy_;
    bool hierarchy = active && parentActive;
    if (hierarchy != activeInHierarchy_) PropagateActive(hierarchy);
}

void GameObject::PropagateActive(bool hierarchy) {
    if (activeInHierarchy_ == hierarchy) return;
    activeInHierarchy_ = hierarchy;
    Runtime& runtime = Runtime::Current();
    if (hierarchy) {
        runtime.OnActivated(*this);
    } else {
        runtime.OnDeactivated(*this);
    }
    // Children can be reparented by the callbacks; walk a copy.
    auto children = transform_->children();
    for (Transform* child : children) {
        // A callback moved this child away, so its state now depends on another parent.
        if (child->parent() != transform_) continue;
        GameObject& go = child->gameObject();
        // Reads the member again, not the parameter, since a callback may have switched this
        // object meanwhile.
        if (go.activeSelf_) go.PropagateActive(activeInHierarchy_);
    }
}

void GameObject::OnParentChanged() {
    Transform* parent = transform_->parent();
    // The scene is updated first, so activation callbacks already see the new one. An object moved
    // to the root keeps its scene.
    if (parent && parent->gameObject().scene_ != scene_) SetSceneRecursive(parent->gameObject().scene_);
    bool parentActive = !parent || parent->gameObject().activeInHierarchy_;
    bool hierarchy = activeSelf_ && parentActive;
    if (hierarchy != activeInHierarchy_) PropagateActive(hierarchy);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (Transform* child : transform_->children()) child->gameObject().SetSceneRecursive(scene);
}

GameObject* GameObject::Find(std::string_view name) {
    for (GameObject* object : Runtime::Current().AllObjects()) {
        if (object->activeInHierarchy() && !object->IsDestroying() && object->name == name) return object;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* object : Runtime::Current().AllObjects()) {
        if (object->activeInHierarchy() && !object->IsDestroying() && object->tag == tag) return object;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    for (GameObject* object : Runtime::Current().AllObjects()) {
        if (object->activeInHierarchy() && !object->IsDestroying() && object->tag == tag)
            found.push_back(object);
    }
    return found;
}

}  // namespace engine
