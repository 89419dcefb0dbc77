#pragma once

#include "foundation/object_info.h"

namespace Economy::Products {

// An in-game product that the shop sells. So far only its identity: prices, owned and used
// counts are still to come.
class Product : public ObjectInfo {};

}  // namespace Economy::Products
