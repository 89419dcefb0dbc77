#pragma once

namespace content {

// Registers every scene by build index and name, and the templates and data assets
// they use. Safe to call more than once.
void RegisterAll();

}  // namespace content
