/*
 * Reads the positions of the numbered child points once at Start, then tweens the target along
 * them. Start goes straight to the endless loop, or first plays a single pass over the tail of the
 * list whose completion enters that loop. Both routes share one tween, which is killed before
 * another is made.
 */
#include "foundation/animations/moving_path.h"

#include <charconv>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"

namespace Animations {

namespace {

constexpr std::string_view kPointPrefix = "MP";

}  // namespace

int MovingPath::PointNumber(std::string_view name) {
    if (!name.starts_with(kPointPrefix)) return 0;
    std::string_view digits = name.substr(kPointPrefix.size());
    while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Parsing stops at the first character that is not a digit, so the end is checked too: "MP 3"
    // gives 3, "MP3a" gives 0, and a bare "MP" fails with an error.
    if (error != std::errc{} || end != digits.data() + digits.size()) return 0;
    return number;
}

void MovingPath::Start() {
    CollectPoints();
    if (startFrom < 1) {
        StartMoving();
    } else {
        MoveFromStart();
    }
}

void MovingPath::CollectPoints() {
    points.clear();
    positions.clear();
    for (engine::Transform* child : transform().children()) {
        if (child->gameObject().name.starts_with(kPointPrefix)) points.emplace_back(child);
    }
    for (const engine::Ref<engine::Transform>& point : points) {
        // MP1 is index 0; a point may only go where the list already reaches.
        const int index = PointNumber(point->gameObject().name) - 1;
        // With two positions stored, MP3 (index 2) is appended but MP4 (index 3) is refused, so a
        // point listed ahead of its predecessors is dropped. A repeated number is inserted before
        // the earlier one.
        if (index < 0 || index > static_cast<int>(positions.size())) {
            engine::Log::Error("Invalid MP-Point name format");
            continue;
        }
        positions.insert(positions.begin() + index, point->position());
    }
}

void MovingPath::Place(engine::Transform& moved, engine::Vector3 position) const {
    if (skipInitialPosition) moved.SetPosition(position);
}

void MovingPath::MoveFromStart() {
    engine::GameObject* moved = target.Get();
    if (!moved || positions.empty()) return;
    // startFrom serves as a zero-based index here: 1 begins at the second position, and a value at
    // or past the size goes straight to the full loop.
    if (startFrom >= static_cast<int>(positions.size())) {
        StartMoving();
        return;
    }
    const auto from = positions.begin() + startFrom;
    Place(moved->transform(), *from);
    engine::Ref<MovingPath> self(this);
    tween.Kill();
    tween = engine::DOPath(moved->transform(), std::vector<engine::Vector3>(from, positions.end()),
                           static_cast<float>(startFromCompleteTime))
                .SetEase(defaultEase)
                .OnComplete([self] {
                    if (MovingPath* live = self.Get()) live->StartMoving();
                });
}

void MovingPath::StartMoving() {
    engine::GameObject* moved = target.Get();
    // Positions are filled by CollectPoints, so a call made before Start does nothing.
    if (!moved || positions.empty()) return;
    Place(moved->transform(), positions.front());
    tween.Kill();
    // Yoyo runs the path backward on alternate loops; Restart jumps back to the first position
    // each time.
    tween = engine::DOPath(moved->transform(), positions, completeTime)
                .SetEase(defaultEase)
                .SetLoops(-1, yoyo ? engine::LoopType::Yoyo : engine::LoopType::Restart);
}

}  // namespace Animations
