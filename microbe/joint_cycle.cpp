/*
 * Builds the ring by adding a distance joint to each linked body. An empty entry loses both of its
 * links, so the ring stays open there.
 */
#include "microbe/joint_cycle.h"

#include "engine/core/game_object.h"
#include "engine/physics/distance_joint2d.h"
#include "engine/physics/rigidbody2d.h"

namespace {

void Link(engine::Rigidbody2D* from, engine::Rigidbody2D* to) {
    // A body joined to itself would hold nothing.
    if (!from || !to || from == to) return;
    from->gameObject().AddComponent<engine::DistanceJoint2D>().SetConnectedBody(to);
}

}  // namespace

void JointCycle::Build() {
    const size_t count = rigidbody2Ds.size();
    if (count < 2) return;
    for (size_t i = 0; i + 1 < count; ++i) Link(rigidbody2Ds[i].Get(), rigidbody2Ds[i + 1].Get());
    // Three bodies give 0-1, 1-2 and 2-0.
    Link(rigidbody2Ds.back().Get(), rigidbody2Ds.front().Get());
}
