#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class Scene;
class Transform;

namespace detail {
// The callbacks a component's class overrides: the frame's lists it joins, and the contact
// callbacks worth calling (the others do nothing).
enum CallbackBit : unsigned {
    FixedUpdateBit = 1,
    UpdateBit = 2,
    LateUpdateBit = 4,
    TriggerEnterBit = 8,
    TriggerStayBit = 16,
    TriggerExitBit = 32,
    CollisionEnterBit = 64,
    CollisionStayBit = 128,
    CollisionExitBit = 256,
};
inline constexpr unsigned ContactCallbackBits = TriggerEnterBit | TriggerStayBit | TriggerExitBit |
                                                CollisionEnterBit | CollisionStayBit | CollisionExitBit;

template <class T>
constexpr unsigned CallbackMaskOf() {
    using Trigger = void (Component::*)(Collider2D&);
    using Collision = void (Component::*)(const Collision2D&);
    unsigned mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= FixedUpdateBit;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= UpdateBit;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= LateUpdateBit;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter2D), Trigger>) mask |= TriggerEnterBit;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay2D), Trigger>) mask |= TriggerStayBit;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit2D), Trigger>) mask |= TriggerExitBit;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter2D), Collision>) mask |= CollisionEnterBit;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay2D), Collision>) mask |= CollisionStayBit;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit2D), Collision>) mask |= CollisionExitBit;
    return mask;
}

// The object whose component is being constructed, so a component's own constructor
// can already reach its game object.
struct ConstructingScope {
    explicit ConstructingScope(GameObject* owner);
    ~ConstructingScope();
    GameObject* previous;
};
GameObject* ConstructingOwner();

// Every change to any object's component list, counted: where objects' stamps come from.
inline uint64_t componentListChanges = 0;
// The components whose class overrides a contact callback added to or taken off any object,
// counted: while the count stands, no object's list changed who on it hears of contacts.
inline uint64_t contactComponentChanges = 0;
}  // namespace detail

class GameObject : public Object {
public:
    // A new object in the active scene (or under parent, in the parent's scene).
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view other) const { return tag == other; }

    template <class T>
    T& AddComponent() {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        detail::ConstructingScope scope(this);
        auto owned = std::make_unique<T>();
        T& component = *owned;
        Attach(std::move(owned), detail::CallbackMaskOf<T>());
        return component;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
        }
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // New with every component added to the object or taken off it (never one seen before on
    // any object): a cache of the list is current while the stamp it was worked out at is.
    uint64_t componentsStamp() const { return componentsStamp_; }

    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Component;
    friend class DestroyQueue;
    friend class Runtime;
    friend class Transform;
    GameObject();
    void Attach(std::unique_ptr<Component> component, unsigned callbackMask);
    // The component list changes only through these two.
    void AddToList(std::unique_ptr<Component> component);
    void TakeFromList(const Component& component);
    void StampComponents(const Component& changed);
    void PropagateActive(bool activeInHierarchy);
    void OnParentChanged();
    void SetSceneRecursive(Scene* scene);

    std::vector<std::unique_ptr<Component>> components_;
    uint64_t componentsStamp_ = 0;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    size_t arenaIndex_ = 0;
};

}  // namespace engine

#include "engine/core/transform.h"

namespace engine {

namespace detail {
template <class T, class Visit>
void WalkChildren(const GameObject& object, bool includeInactive, Visit&& visit) {
    if (!includeInactive && !object.activeInHierarchy()) return;
    if (!visit(object)) return;
    for (Transform* child : object.transform().children()) {
        WalkChildren<T>(child->gameObject(), includeInactive, visit);
    }
}
}  // namespace detail

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    detail::WalkChildren<T>(*this, includeInactive, [&](const GameObject& o) {
        if (!found) found = o.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    detail::WalkChildren<T>(*this, includeInactive, [&](const GameObject& o) {
        auto own = o.GetComponents<T>();
        found.insert(found.end(), own.begin(), own.end());
        return true;
    });
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        if (auto* c = t->gameObject().GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
