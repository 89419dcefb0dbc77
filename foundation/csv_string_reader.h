#pragma once

#include <string>

#include "foundation/csv_reader.h"

namespace Kro::IO::CSV::Cs {

// Reads CSV from a string in memory.
class CSVStringReader : public CSVReader {
public:
    const std::string& DataString() const { return dataString_; }
    // Only while the reader is closed.
    void SetDataString(std::string data);

protected:
    std::unique_ptr<std::istream> CreateDataSourceReader() override;

private:
    std::string dataString_;
};

}  // namespace Kro::IO::CSV::Cs
