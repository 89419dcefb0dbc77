/*
 * Reads each phrase table row by row and copies its cells into the localisation, matching columns
 * to languages by header name. Start walks the tables in order, and ReadTable gives each one a
 * reader of its own.
 */
#include "foundation/csv_localization_parser.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/text_asset.h"
#include "engine/ui/localization.h"
#include "foundation/csv_string_reader.h"

namespace Localization {

namespace {

using Kro::IO::CSV::Cs::CSVStringReader;

void ReadTable(const engine::TextAsset& table, engine::Localization& localization) {
    CSVStringReader reader;
    reader.SetDataString(table.text);
    // Must come before Open, which already reads the header and the first row; SetHeaderPresent
    // throws on an open reader.
    reader.SetHeaderPresent(true);
    reader.Open();
    while (!reader.Eof()) {
        const auto& fields = reader.Fields();
        engine::Phrase& phrase = localization.AddPhrase(fields[0].Value());
        for (size_t i = 1; i < fields.size(); ++i) {
            const std::string& language = fields[i].Name();
            // With the header Key,English,French the row play,Play, can set English only: an empty
            // cell keeps any translation loaded earlier, and columns of languages the localisation
            // lacks are passed over.
            if (localization.HasLanguage(language) && !fields[i].Value().empty())
                phrase.SetTranslation(language, fields[i].Value());
        }
        reader.Next();
    }
    reader.Close();
}

}  // namespace

void CSVLocalizationParser::Start() {
    engine::Localization* localization = localizationComponent.Get();
    if (!localization) {
        engine::Log::WarningFormat("{0}: no localisation to fill; the phrase tables are not read.",
                                   gameObject().name);
        return;
    }
    for (const engine::Ref<engine::TextAsset>& asset : textAssets) {
        const engine::TextAsset* table = asset.Get();
        if (!table) continue;
        try {
            ReadTable(*table, *localization);
        } catch (const Kro::IO::CSV::Cs::CSVReaderException& error) {
            engine::Log::ErrorFormat("{0}\nPhrase table: {1}", error.what(), table->name);
            return;
        }
    }
    engine::Localization::UpdateTranslations();
}

}  // namespace Localization
