#pragma once

#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween_driver.h"

namespace engine {

// A polyline travelled at constant speed: straight segments measured exactly, so no
// subdivision is needed.
class PathTrack {
public:
    PathTrack() = default;
    explicit PathTrack(std::vector<Vector3> points);

    // The point at `share` (0..1) of the whole length.
    Vector3 At(float share) const;
    float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    const std::vector<Vector3>& points() const { return points_; }

private:
    std::vector<Vector3> points_;
    std::vector<float> lengths_;  // distance along the path at each point
};

namespace tween_detail {

// Moves a position from where it is when the tween starts through the waypoints.
// Relative waypoints are offsets from that start; incremental loops carry on from the end.
template <class Access>
class PathDriver final : public TweenDriver {
public:
    PathDriver(Access access, std::vector<Vector3> waypoints)
        : access_(std::move(access)), waypoints_(std::move(waypoints)) {}

    void Start(Object& target, bool relative) override {
        Vector3 start = access_.Read(target);
        std::vector<Vector3> points;
        points.reserve(waypoints_.size() + 1);
        points.push_back(start);
        for (Vector3 p : waypoints_) points.push_back(relative ? start + p : p);
        track_ = PathTrack(std::move(points));
    }
    void Render(Object& target, float progress, int passes) override {
        const auto& points = track_.points();
        Vector3 carried = (points.back() - points.front()) * static_cast<float>(passes);
        access_.Write(target, track_.At(progress) + carried);
    }

private:
    Access access_;
    std::vector<Vector3> waypoints_;
    PathTrack track_;
};

}  // namespace tween_detail
}  // namespace engine
