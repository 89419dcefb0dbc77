/*
 * Feeds the CSV reader from a string in memory: the text is set while the reader is inactive, and
 * each source created streams its own copy.
 */
#include "foundation/csv_string_reader.h"

#include <sstream>

namespace Kro::IO::CSV::Cs {

void CSVStringReader::SetDataString(std::string data) {
    if (Active()) Fail("Modifying input CSV string.\nOperation is not allowed in Active state");
    dataString_ = std::move(data);
}

std::unique_ptr<std::istream> CSVStringReader::CreateDataSourceReader() {
    return std::make_unique<std::istringstream>(dataString_);
}

}  // namespace Kro::IO::CSV::Cs
