#pragma once

#include <string>
#include <utility>

#include "engine/tween/tween_driver.h"

namespace engine {

// What stands in for the characters of a text tween that are not written yet.
enum class ScrambleMode {
    None,      // the old text's remaining characters
    Numerals,  // random digits, changing every step
};

// The text shown at eased progress `progress` of a change from `from` to `to`. The new text
// grows character by character (whole UTF-8 characters): round(progress x its length) of
// its characters, then, unscrambled, the old text from that place on, cut so that the whole
// length moves evenly from the old length to the new; scrambled, one random character for
// every one still to come. Progress 1 gives `to` exactly.
std::string ComposeTweenText(const std::string& from, const std::string& to, float progress,
                             ScrambleMode scramble);

namespace tween_detail {

template <class Access>
class TextDriver final : public TweenDriver {
public:
    TextDriver(Access access, std::string to, ScrambleMode scramble)
        : access_(std::move(access)), to_(std::move(to)), scramble_(scramble) {}

    void Start(Object& target, bool /*relative*/) override { from_ = access_.Read(target); }
    void Render(Object& target, float progress, int /*passes*/) override {
        access_.Write(target, ComposeTweenText(from_, to_, progress, scramble_));
    }

private:
    Access access_;
    std::string to_;
    std::string from_;
    ScrambleMode scramble_;
};

}  // namespace tween_detail
}  // namespace engine
