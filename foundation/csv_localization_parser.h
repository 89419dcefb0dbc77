#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Localization;
class TextAsset;
}  // namespace engine

namespace Localization {

// Fills the localisation from CSV phrase tables on its first frame, then refreshes every
// localised text. A table's header names the languages of its columns (column 0 holds the
// phrase names); later tables overwrite earlier translations. A malformed table ends the
// loading there: its rows read so far stay, the later tables and the refresh do not happen,
// and the reader's message goes to the log.
class CSVLocalizationParser : public engine::Component {
public:
    std::vector<engine::Ref<engine::TextAsset>> textAssets;
    engine::Ref<engine::Localization> localizationComponent;

    void Start() override;
};

}  // namespace Localization
