/*
 * Feeds tables to the CSV reader and checks the names, the records and the full text of errors.
 * Opening detects the field count, takes the header if there is one and already loads the first
 * record; Next then replaces the values until Eof. An error closes the reader and clears its
 * fields, after which it can be opened again with other input. Settings and input can be changed
 * only while it is closed. Most of the table tests go through ReadAll, which turns a whole run
 * into one comparable value.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/csv_string_reader.h"

namespace {

using Kro::IO::CSV::Cs::CSVReader;
using Kro::IO::CSV::Cs::CSVReaderException;
using Kro::IO::CSV::Cs::CSVStringReader;
using Rows = std::vector<std::vector<std::string>>;

// What one table gives: the field names, every record, and the message that ended it (if any).
struct Reading {
    // Filled once Open has succeeded, so it stays empty when the header or the first data record
    // is bad.
    std::vector<std::string> names;
    Rows records;
    std::string error;
};

// Copies the values out, because the reader overwrites its fields with the next record and blanks
// them at the end.
std::vector<std::string> ValuesOf(const CSVReader& reader) {
    std::vector<std::string> values;
    for (const auto& field : reader.Fields()) values.push_back(field.Value());
    return values;
}

// Runs one table from opening to closing. Records read before an error stay in the result, so a
// caller can check how far the reader got.
Reading ReadAll(const std::string& input, bool header) {
    Reading reading;
    CSVStringReader reader;
    reader.SetDataString(input);
    reader.SetHeaderPresent(header);
    try {
        reader.Open();
        for (const auto& field : reader.Fields()) reading.names.push_back(field.Name());
        // Open has loaded the first record already, so each pass stores before it advances.
        // Calling Next first would lose that record.
        while (!reader.Eof()) {
            reading.records.push_back(ValuesOf(reader));
            reader.Next();
        }
        reader.Close();
    } catch (const CSVReaderException& e) {
        reading.error = e.what();
        EXPECT_FALSE(reader.Active()) << "an error leaves the reader closed";
    }
    return reading;
}

std::string Message(const std::string& text) {
    return "CSVStringReader:\n" + text;
}

// Numbers count from 1 and include the header: in "a,b\n1\t,2" the TAB is in record 2, field 1.
std::string AtRecord(const std::string& text, int record, int field) {
    return Message(text) + "\nRecord #: " + std::to_string(record) + "; Field #: " + std::to_string(field) +
           " (both start from 1)";
}

// Where error is set, names and records are left empty in the table and are not compared.
struct TableCase {
    const char* label;
    std::string input;
    bool header;
    std::vector<std::string> names;
    Rows records;
    std::string error;
};

// A wrong count is reported at the first field that is missing or too many. With two columns,
// "1,2,3" fails at field 3 and "3" at field 2. One final line break ends the last record, but a
// second one makes an empty record of a single field, which therefore fails at field 2.
TEST(CSVReader, ReadsEachTableToItsRecordsOrTheWholeMessage) {
    const std::string wrongCount = "Wrong number of fields.";
    const std::string wrongFormat = "Wrong format of field value.";
    // The NUL case passes its length of 9 because a string built from the bare literal would end
    // before the NUL and the bad character would never reach the reader.
    const std::vector<TableCase> cases = {
        {"header and one record, no final break", "a,b\n1,2", true, {"a", "b"}, {{"1", "2"}}, ""},
        {"LF", "a,b\n1,2\n3,4\n", true, {"a", "b"}, {{"1", "2"}, {"3", "4"}}, ""},
        {"CR", "a,b\r1,2\r3,4\r", true, {"a", "b"}, {{"1", "2"}, {"3", "4"}}, ""},
        {"CRLF", "a,b\r\n1,2\r\n3,4\r\n", true, {"a", "b"}, {{"1", "2"}, {"3", "4"}}, ""},
        {"mixed breaks", "a,b\r\n1,2\r3,4\n5,6", true, {"a", "b"}, {{"1", "2"}, {"3", "4"}, {"5", "6"}}, ""},
        {"quoted comma, line break and doubled quote",
         "k,v\nx,\"a,b\r\nc\"\"d\"\n",
         true,
         {"k", "v"},
         {{"x", "a,b\r\nc\"d"}},
         ""},
        {"quoted empty value", "k,v\n\"\",\"\"", true, {"k", "v"}, {{"", ""}}, ""},
        {"a quote inside an unquoted value is data",
         "k,v\nx,a\"b\"",
         true,
         {"k", "v"},
         {{"x", "a\"b\""}},
         ""},
        {"empty values", "a,b,c\n,,\n", true, {"a", "b", "c"}, {{"", "", ""}}, ""},
        {"characters above 126", "k,v\nx,Привет ✓\x7f", true, {"k", "v"}, {{"x", "Привет ✓\x7f"}}, ""},
        {"header only", "a,b\n", true, {"a", "b"}, {}, ""},
        {"empty input with header", "", true, {}, {}, ""},
        {"no header", "1,2\n3,4", false, {"", ""}, {{"1", "2"}, {"3", "4"}}, ""},
        {"TAB in a value",
         "a,b\n1\t,2",
         true,
         {},
         {},
         AtRecord("Invalid character (HexCode = 00000009). Input file is invalid.", 2, 1)},
        {"NUL in a value",
         std::string("a,b\n1,x\0y", 9),
         true,
         {},
         {},
         AtRecord("Invalid character (HexCode = 00000000). Input file is invalid.", 2, 2)},
        {"two final line breaks", "a,b\n1,2\n\n", true, {}, {}, AtRecord(wrongCount, 3, 2)},
        {"two final CRLFs", "a,b\r\n1,2\r\n\r\n", true, {}, {}, AtRecord(wrongCount, 3, 2)},
        {"an empty line inside", "a,b\n\n1,2", true, {}, {}, AtRecord(wrongCount, 2, 2)},
        {"one field more", "a,b\n1,2,3\n", true, {}, {}, AtRecord(wrongCount, 2, 3)},
        {"one field less", "a,b\n1,2\n3\n", true, {}, {}, AtRecord(wrongCount, 3, 2)},
        {"text after a closing quote", "a,b\n\"x\"y,2", true, {}, {}, AtRecord(wrongFormat, 2, 1)},
        {"an unterminated quote", "a,b\n1,\"2\n3,4\n", true, {}, {}, AtRecord(wrongFormat, 2, 2)},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.label);
        const Reading reading = ReadAll(c.input, c.header);
        EXPECT_EQ(reading.error, c.error);
        // A failing table may still have delivered good rows first, as "a,b\n1,2\n\n" does, so its
        // records would not match the empty list in the case.
        if (!c.error.empty()) continue;
        EXPECT_EQ(reading.names, c.names);
        EXPECT_EQ(reading.records, c.records);
    }
}

TEST(CSVReader, ARecordIsDeliveredOnePerNextAndTheEndClearsTheValues) {
    CSVStringReader reader;
    reader.SetDataString("a,b\n1,2");
    reader.SetHeaderPresent(true);
    reader.Open();
    EXPECT_TRUE(reader.Bof());
    EXPECT_EQ(ValuesOf(reader), (std::vector<std::string>{"1", "2"}));
    // The first record after a header has index 1, while error messages number the same record 2.
    EXPECT_EQ(reader.IndexOfLastProcessedRecord(), 1);
    reader.Next();
    EXPECT_TRUE(reader.Eof());
    // The table has a single record, so one Next moves from the beginning straight to the end.
    EXPECT_FALSE(reader.Bof());
    EXPECT_EQ(ValuesOf(reader), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(reader.Fields()[1].Name(), "b") << "names stay until the reader closes";
    reader.Next();
    EXPECT_TRUE(reader.Eof()) << "Next at the end does nothing";
    reader.Close();
    EXPECT_EQ(reader.Fields()[1].Name(), "");
}

TEST(CSVReader, TheFirstRowFixesTheFieldCountOnce) {
    CSVStringReader reader;
    int detected = 0;
    reader.FieldCountAutoDetectCompleted.AddListener([&] { ++detected; });
    // No header is announced, so "a,b,c" is itself the first record and two calls of Next reach
    // the third. The count is still reported just once.
    reader.SetDataString("a,b,c\n1,2,3\n4,5,6\n");
    reader.Open();
    EXPECT_EQ(reader.FieldCount(), 3);
    reader.Next();
    reader.Next();
    EXPECT_EQ(detected, 1);
    reader.Close();

    // The reader was closed above because new input is refused while it is open.
    reader.SetDataString("x\ny\n");
    reader.Open();
    EXPECT_EQ(reader.FieldCount(), 1) << "every opening detects the count again";
    EXPECT_EQ(detected, 2);
}

TEST(CSVReader, CallsInTheWrongStateAreRefusedWithTheirMessage) {
    CSVStringReader reader;
    // Returns the error text of a call, or "(no error)" if it went through, so a call that is
    // wrongly accepted fails the comparison instead of passing unnoticed.
    auto messageOf = [](auto&& call) {
        try {
            call();
        } catch (const CSVReaderException& e) {
            return std::string(e.what());
        }
        return std::string("(no error)");
    };
    EXPECT_EQ(messageOf([&] { reader.Next(); }),
              Message("Getting next record.\nOperation is not allowed in Inactive state"));

    reader.SetDataString("a,b\n1,2\n3,4\n");
    reader.SetHeaderPresent(true);
    reader.Open();
    EXPECT_EQ(messageOf([&] { reader.SetFieldCount(5); }),
              Message("Modifying field count.\nOperation is not allowed in Active state"));
    EXPECT_EQ(messageOf([&] { reader.SetHeaderPresent(false); }),
              Message("Modifying HeaderPresent input parameter.\nOperation is not allowed in Active state"));
    EXPECT_EQ(messageOf([&] { reader.SetDataString("x"); }),
              Message("Modifying input CSV string.\nOperation is not allowed in Active state"));
    // A refused change leaves the open reader as it was.
    EXPECT_TRUE(reader.Active());
    // Moving on to 3,4 shows that the refused calls changed neither the input, nor the field
    // count, nor the position.
    reader.Next();
    EXPECT_EQ(ValuesOf(reader), (std::vector<std::string>{"3", "4"}));

    // Dispose closes an open reader just as Close does, so the next call gets the inactive message
    // again.
    reader.Dispose();
    EXPECT_FALSE(reader.Active());
    EXPECT_EQ(messageOf([&] { reader.Next(); }),
              Message("Getting next record.\nOperation is not allowed in Inactive state"));
}

TEST(CSVReader, FieldCountChangesWhileClosed) {
    CSVStringReader reader;
    reader.SetFieldCount(3);
    EXPECT_EQ(reader.FieldCount(), 3);
    reader.SetFieldCount(-1);
    EXPECT_EQ(reader.FieldCount(), 3) << "a negative count changes nothing";
    reader.SetFieldCount(1);
    EXPECT_EQ(reader.FieldCount(), 1);
}

TEST(CSVReader, AnErrorWhileReadingClosesTheReaderAndClearsItsFields) {
    CSVStringReader reader;
    // Open succeeds because it reads only the header and 1,2. The short row "3" is met by the Next
    // that follows.
    reader.SetDataString("a,b\n1,2\n3\n");
    reader.SetHeaderPresent(true);
    reader.Open();
    EXPECT_THROW(reader.Next(), CSVReaderException);
    EXPECT_FALSE(reader.Active());
    EXPECT_EQ(reader.Fields()[0].Name(), "");
    EXPECT_EQ(reader.Fields()[0].Value(), "");
    // The reader can be used again with other input.
    reader.SetDataString("a,b\n5,6");
    // HeaderPresent is still true from the first opening, so a,b become names and 5,6 the only
    // record.
    reader.Open();
    EXPECT_EQ(ValuesOf(reader), (std::vector<std::string>{"5", "6"}));
}

// Any source the subclass makes: here a stream, as a file would be.
class StreamedCSVReader : public CSVReader {
public:
    // Must be set before Open, since the stream is made from a copy of it.
    std::string text;

protected:
    // Gives the reader a new stream that it owns through the returned pointer.
    std::unique_ptr<std::istream> CreateDataSourceReader() override {
        return std::make_unique<std::istringstream>(text);
    }
};

TEST(CSVReader, ErrorsNameTheReadersOwnClass) {
    StreamedCSVReader reader;
    // Without a header "a" is record 1 and is read by Open; the open quote is met by Next in
    // record 2.
    reader.text = "a\n\"b";
    try {
        reader.Open();
        reader.Next();
        ADD_FAILURE() << "an unterminated quote must fail";
    } catch (const CSVReaderException& e) {
        EXPECT_EQ(
            std::string(e.what()),
            "StreamedCSVReader:\nWrong format of field value.\nRecord #: 2; Field #: 1 (both start from 1)");
    }
}

TEST(CSVReader, HugeFieldsAndThousandsOfColumnsAreRead) {
    // 4 << 20 is 4,194,304 characters, in one quoted field.
    const std::string huge(4 << 20, 'x');
    Reading reading = ReadAll("k,v\nkey,\"" + huge + "\"\n", true);
    // The two assertions stop the test before records[0] is indexed in an empty list.
    ASSERT_EQ(reading.error, "");
    ASSERT_EQ(reading.records.size(), 1u);
    EXPECT_EQ(reading.records[0][1], huge);

    constexpr int kColumns = 5000;
    std::string header, row;
    for (int i = 0; i < kColumns; ++i) {
        // The comma goes before every column but the first, giving "0,1,2" and so on without a
        // trailing empty field.
        header += (i ? "," : "") + std::to_string(i);
        row += (i ? "," : "") + std::string("v");
    }
    // The last row has 5001 fields, so the error names record 3, field 5001, after the first row
    // of values has been delivered.
    reading = ReadAll(header + "\n" + row + "\n" + row + ",extra\n", true);
    EXPECT_EQ(reading.names.size(), static_cast<size_t>(kColumns));
    EXPECT_EQ(reading.records.size(), 1u) << "the row before the error was read";
    EXPECT_EQ(reading.error, AtRecord("Wrong number of fields.", 3, kColumns + 1));
}

TEST(CSVReader, InvalidUtf8IsPassedOnAsData) {
    // These bytes form no valid UTF-8 sequence. They must come back byte for byte, neither
    // replaced nor refused.
    const Reading reading = ReadAll("k,v\nx,\xff\xc0\xe0\x80z\n", true);
    ASSERT_EQ(reading.error, "");
    EXPECT_EQ(reading.records, (Rows{{"x", "\xff\xc0\xe0\x80z"}}));
}

TEST(CSVReader, ArbitraryBytesGiveRecordsOrTheReadersError) {
    // The fixed seed gives the same inputs on every run, so a failure can be repeated.
    std::mt19937 random(20261226);
    std::uniform_int_distribution<int> length(0, 64);
    // Mostly the characters the state machine reacts to, with any byte now and then.
    const std::string alphabet = std::string("ab,\"\r\n\t\0\x80\xff", 10);
    // The upper bound is inclusive on purpose: indexes 0 to 9 pick from the alphabet, and 10,
    // about one draw in eleven, stands for any byte.
    std::uniform_int_distribution<size_t> pick(0, alphabet.size());
    std::uniform_int_distribution<int> anyByte(0, 255);
    int errors = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string input;
        for (int n = length(random); n > 0; --n) {
            const size_t at = pick(random);
            input += at < alphabet.size() ? alphabet[at] : static_cast<char>(anyByte(random));
        }
        // Even rounds read with a header, odd ones without. Only CSVReaderException is caught
        // inside, so any other exception ends the test as a failure.
        const Reading reading = ReadAll(input, i % 2 == 0);
        if (reading.error.empty()) continue;
        ++errors;
        EXPECT_EQ(reading.error.rfind("CSVStringReader:\n", 0), 0u) << reading.error;
    }
    // Guards the test itself: without a single error the message check above would never have run.
    EXPECT_GT(errors, 0);
}

}  // namespace
