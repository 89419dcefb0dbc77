#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace engine::ads {

// The simulated networks' full-screen ad. It covers everything, takes every pointer and
// outlives scene loads; it counts down on unscaled time, so game speed does not change
// it. Its close button ends it at any moment: completed once the countdown has run out,
// skipped before. Played automatically it closes itself, completed, at the end.
class AdPlaceholder : public Component {
public:
    struct Spec {
        std::string title;
        float seconds = 5.0f;
        bool rewarded = false;
        bool autoPlay = true;
        std::function<void(bool completed)> onClosed;
    };
    static AdPlaceholder& Open(Spec spec);

    bool isOpen() const { return !closed_; }
    float remaining() const { return remaining_; }
    bool completed() const { return remaining_ <= 0.0f; }
    void Close();

    void Update() override;

private:
    void Build();
    void ShowCountdown();

    Spec spec_;
    float remaining_ = 0.0f;
    bool closed_ = false;
    Ref<Text> countdown_;
};

}  // namespace engine::ads
