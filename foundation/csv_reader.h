#pragma once

#include <istream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace Kro::IO::CSV::Cs {

// What the reader throws: its message starts with the reader's class name and a colon line,
// and errors found while parsing end with the 1-based record and field being read.
class CSVReaderException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One column of the current record: its value, and its name from the header row.
class CSVField {
public:
    const std::string& Value() const { return value_; }
    void SetValue(std::string value) { value_ = std::move(value); }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    std::string value_;
    std::string name_;
};

// A forward-only CSV reader over a character source the subclass makes: a state machine
// that reads one record per Next() into Fields. The first row fixes the field count and
// every later row must have as many; a header row, when present, names the fields.
//
// Usage: set the input and HeaderPresent, Open(), then while !Eof(): read Fields(), Next();
// then Close(). Any error while opening or reading leaves the reader closed.
class CSVReader {
public:
    enum class CSVParserState {
        ChkBegOfRecord = 0,
        ChkBegOfField = 1,
        NotQuoted = 2,
        Quoted = 3,
        ChkIntrnQuote = 4,
        ChkAfterCR = 5,
    };
    // The class of one character read.
    enum class CSVParserEvent { DataChar = 0, Quote = 1, FieldSeparator = 2, CR = 3, LF = 4, Eof = 5 };

    CSVReader();
    virtual ~CSVReader();
    CSVReader(const CSVReader&) = delete;
    CSVReader& operator=(const CSVReader&) = delete;

    bool Active() const { return active_; }
    void SetActive(bool active);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    // Reads the next record; once the input has ended it does nothing.
    void Next();
    // Closes an open reader.
    void Dispose();

    // Still at the record Open() read.
    bool Bof() const { return bof_; }
    // The input ended at the start of a record; the values are cleared.
    bool Eof() const { return eof_; }

    const std::vector<CSVField>& Fields() const { return fields_; }
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    // Grows with empty fields or drops fields from the end; negative counts change nothing.
    void SetFieldCount(int count);

    bool HeaderPresent() const { return headerPresent_; }
    void SetHeaderPresent(bool present);

    bool IgnoreSpecialCharacters() const { return ignoreSpecialCharacters_; }
    bool UseFieldQuoting() const { return useFieldQuoting_; }
    bool IgnoreEmptyLines() const { return ignoreEmptyLines_; }
    bool FieldCount_AutoDetect() const { return fieldCountAutoDetect_; }
    char FieldSeparator() const { return fieldSeparator_; }
    char QuoteCharacter() const { return quoteCharacter_; }
    bool ASCIIonly() const { return asciiOnly_; }

    int IndexOfLastProcessedField() const { return lastField_; }
    int IndexOfLastProcessedRecord() const { return lastRecord_; }

    // Raised once the first row has fixed the field count.
    engine::Event<> FieldCountAutoDetectCompleted;

protected:
    // The characters to read, made afresh at every Open().
    virtual std::unique_ptr<std::istream> CreateDataSourceReader() = 0;
    virtual void DoEndOfField();
    virtual void DoEndOfLine();
    virtual bool AllowFieldCountChangeEvenInOpenState() const { return detecting_; }
    virtual void OnFieldCountAutoDetectCompleted() { FieldCountAutoDetectCompleted.Invoke(); }
    virtual void Dispose(bool disposing);

    // "<class name>:\n" + text, as every error of the reader reads.
    [[noreturn]] void Fail(std::string_view text) const;
    // The same, followed by the record and field being read.
    [[noreturn]] void FailParsing(std::string_view text) const;

private:
    void OpenSource();
    void CloseSource();
    void ClearValues();
    void ClearValuesAndNames();
    void ReadRecord();
    CSVParserEvent ReadEvent();
    void Step(CSVParserEvent event);
    void Append() { buffer_ += last_; }
    void QuoteAtBeginning();
    void EmptyLine();
    void EndOfInput();
    void EndFieldAndLine(CSVParserState next);

    bool active_ = false;
    bool bof_ = false;
    bool eof_ = false;
    bool headerPresent_ = false;
    bool readingHeader_ = false;
    bool detecting_ = false;
    bool exitLoop_ = false;
    int lastField_ = -1;
    int lastRecord_ = -1;
    std::vector<CSVField> fields_;
    std::unique_ptr<std::istream> source_;
    std::string buffer_;
    CSVParserState state_ = CSVParserState::ChkBegOfRecord;
    char last_ = 0;

    const bool ignoreSpecialCharacters_;
    const bool useFieldQuoting_;
    const bool ignoreEmptyLines_;
    const bool fieldCountAutoDetect_;
    const char fieldSeparator_;
    const char quoteCharacter_;
    const bool asciiOnly_;
};

}  // namespace Kro::IO::CSV::Cs
