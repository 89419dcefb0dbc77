/*
 * Finds points along a polyline by distance. The constructor stores the running length at each
 * point; At turns a share into a distance, finds its segment by binary search and interpolates
 * within it.
 */
#include "engine/tween/path_driver.h"

#include <algorithm>

namespace engine {

PathTrack::PathTrack(std::vector<Vector3> points) : points_(std::move(points)) {
    lengths_.reserve(points_.size());
    float total = 0.0f;
    for (size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) total += Vector3::Distance(points_[i - 1], points_[i]);
        lengths_.push_back(total);
    }
}

Vector3 PathTrack::At(float share) const {
    if (points_.empty()) return {};
    const float total = length();
    // A single point, or points that all coincide, have no length to divide.
    if (total <= 0.0f || share <= 0.0f) return points_.front();
    if (share >= 1.0f) return points_.back();
    const float distance = share * total;
    // The first point at or beyond the distance ends the segment it lies on.
    auto after = std::lower_bound(lengths_.begin(), lengths_.end(), distance);
    auto end = static_cast<size_t>(after - lengths_.begin());
    if (end == 0) return points_.front();
    end = std::min(end, points_.size() - 1);
    const float segment = lengths_[end] - lengths_[end - 1];
    // With running lengths 0, 3 and 7, share 0.5 is distance 3.5: the last segment, t = 0.5 / 4 =
    // 0.125.
    const float t = segment > 0.0f ? (distance - lengths_[end - 1]) / segment : 1.0f;
    return Vector3::LerpUnclamped(points_[end - 1], points_[end], t);
}

}  // namespace engine
