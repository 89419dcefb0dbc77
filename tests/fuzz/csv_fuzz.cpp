#include <string>

#include "engine/core/log.h"
#include "foundation/csv_string_reader.h"
#include "tests/fuzz/fuzz_input.h"

// Any text read as CSV: records, or the reader's own error; nothing else escapes. The
// first byte says whether a header row is present.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int kMaxRecords = 10000;
    engine::LogCapture quiet;
    fuzzing::FuzzInput in(data, size);
    Kro::IO::CSV::Cs::CSVStringReader reader;
    reader.SetHeaderPresent(in.Byte() & 1);
    reader.SetDataString(std::string(in.Rest()));
    try {
        reader.Open();
        for (int records = 0; !reader.Eof() && records < kMaxRecords; ++records) {
            fuzzing::Expect(reader.FieldCount() >= 0, "a negative field count");
            for (const auto& field : reader.Fields()) (void)field.Value().size();
            reader.Next();
        }
        reader.Close();
    } catch (const Kro::IO::CSV::Cs::CSVReaderException&) {
        fuzzing::Expect(!reader.Active(), "an error left the reader open");
    }
    return 0;
}
