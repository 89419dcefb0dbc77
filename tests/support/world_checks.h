#pragma once

#include <optional>
#include <string>

namespace Zorv::Mechanics::Pools {
class Pool;
}
namespace Zorv::World::Areas::Grid {
class AreaGrid;
}

namespace testsupport {

// Each free object listed once, and the free and handed-out objects adding up to the pool's
// quantity; otherwise what breaks it.
std::optional<std::string> PoolBreak(const Zorv::Mechanics::Pools::Pool& pool);

// Every filling map and every cell report equal to the sums recomputed from the cells the
// grid recorded for its presences; otherwise the first cell that differs.
std::optional<std::string> GridBreak(const Zorv::World::Areas::Grid::AreaGrid& grid);

}  // namespace testsupport
