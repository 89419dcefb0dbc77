#pragma once

#include <cstdint>
#include <functional>
#include <variant>

#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace engine {

namespace tween_detail {
using EndValue = std::variant<float, Vector2, Vector3, Color>;
}

enum class LoopType : uint8_t {
    Restart,      // every pass runs from the start value to the end value
    Yoyo,         // odd passes run back from the end to the start
    Incremental,  // every pass continues from where the last one ended
};

// A handle to a tween or sequence. Copies name the same tween. Once the tween has completed
// or been killed (or its target freed) every call on the handle does nothing and every query
// answers as for a dead tween, so keeping an old handle is always safe.
class Tween {
public:
    Tween() = default;

    // Alive: not yet completed, killed or dropped with its target.
    bool IsActive() const;
    // Alive and not paused (a tween waiting out its delay is playing).
    bool IsPlaying() const;
    // Seconds played after the delay, the passes already completed included or not.
    float Elapsed(bool includeLoops = true) const;
    // One pass, or all of them (infinite for endless loops); 0 for a dead handle.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    float timeScale() const;

    // Settings. Timing settings (delay, loops, time scale, clock) of a tween inside a
    // sequence belong to the sequence and are refused once it has been added.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops: a count of passes, or -1 to loop forever (0 counts as one pass).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value read when the tween starts.
    Tween& SetRelative(bool relative = true);
    // Real time ignores the game's time scale.
    Tween& SetUpdate(bool realTime);
    // Multiplies the tween's clock; may change while it runs. Negative or non-finite is refused.
    Tween& SetTimeScale(float scale);

    // OnStart fires once when the delay is over, OnUpdate after every change of value,
    // OnStepComplete at the end of every pass, OnComplete at the end of the last pass,
    // OnKill when the tween is killed (also right after completing). A tween whose target
    // was freed ends silently.
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Jumps to the end value and completes (callbacks fire). Endless loops cannot complete:
    // the call does nothing for them.
    void Complete();
    // Kills the tween where it stands, or completes it first.
    void Kill(bool complete = false);
    // Back to the start value (captured when it first started), playing again.
    void Restart(bool includeDelay = true);
    void Pause();
    void Play();
    // Sends a running value tween to a new end from the value it has now: its time starts
    // again from 0 with its ease, loops, pause and callbacks kept (OnStart does not fire
    // again). One that has not started yet (waiting out its delay) only gets the new end.
    // False, and nothing changes, for a dead or nested tween, a sequence, a blendable move,
    // a text or path, or an end of another type than the tween's value.
    bool Retarget(float to) { return RetargetTo(to); }
    bool Retarget(Vector2 to) { return RetargetTo(to); }
    bool Retarget(Vector3 to) { return RetargetTo(to); }
    bool Retarget(Color to) { return RetargetTo(to); }

    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween&) const = default;

protected:
    friend class TweenSystem;
    Tween(uint32_t system, uint32_t index, uint32_t generation)
        : system_(system), index_(index), generation_(generation) {}

    uint32_t system_ = 0;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;

private:
    bool RetargetTo(const tween_detail::EndValue& to);
};

// A timeline of tweens, intervals and callbacks. A tween added to a sequence belongs to it:
// it is no longer advanced on its own and dies with the sequence (its own OnKill does not
// fire; its other callbacks do as the timeline passes). Only tweens that have not started
// can be added, and only before the sequence itself has started. Forward passes fire the
// callbacks they reach; yoyo passes back and restart rewinds set parts back silently.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the same time as the last thing appended, joined or inserted.
    Sequence& Join(const Tween& tween);
    // At `at` seconds from the start of the timeline.
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Shifts everything already on the timeline later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

private:
    friend class TweenSystem;
    Sequence(uint32_t system, uint32_t index, uint32_t generation) : Tween(system, index, generation) {}
};

}  // namespace engine
