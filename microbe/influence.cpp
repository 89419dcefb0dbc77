#include "microbe/influence.h"

namespace Zorv::Mechanics::Influences {

void Influence::SetData(std::shared_ptr<InfluenceData> value) {
    data = std::move(value);
    if (data) time = data->time.Value();
}

}  // namespace Zorv::Mechanics::Influences
