#pragma once

namespace content {

// Where the floating text hint's template is registered.
inline constexpr const char* kTextHintPath = "TextHint";

// Registers the floating text hint: world-space text that lives 1.5 s. The first copy a
// scene makes becomes the scene's hint template and spawns the others.
void RegisterTextHint();

}  // namespace content
