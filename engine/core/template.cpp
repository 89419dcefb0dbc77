/*
 * Makes object trees from templates: a root is created and posed, then handed to the template's
 * builder, all within one BuildScope so that Awake and OnEnable wait for the finished tree.
 */
#include "engine/core/template.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace engine {

namespace {
GameObject& CreateRoot(const Template& source, Transform* parent) {
    GameObject& root = GameObject::Create(source.name(), parent);
    const TemplatePose& pose = source.pose();
    root.transform().SetLocalPosition(pose.position);
    root.transform().SetLocalEulerAngles(pose.eulerAngles);
    root.transform().SetLocalScale(pose.scale);
    return root;
}
}  // namespace

GameObject& Instantiate(const Template& source, Transform* parent) {
    BuildScope scope;
    GameObject& root = CreateRoot(source, parent);
    source.Build(root);
    return root;
}

GameObject& Instantiate(const Template& source, Vector3 position, float rotation, Transform* parent) {
    BuildScope scope;
    GameObject& root = CreateRoot(source, parent);
    source.Build(root);
    // World values, set last, replace the position and z rotation left by the pose or the builder;
    // scale stays.
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    return root;
}

}  // namespace engine
