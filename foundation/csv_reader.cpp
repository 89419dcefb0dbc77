/*
 * Turns a character stream into records with a state machine. SetActive opens the source, reads
 * the header if there is one and then the first record, so the fields are ready before Next is
 * called. ReadRecord feeds ReadEvent's character classes to Step, which collects text in buffer_
 * and moves it into a field at each separator or line end; exitLoop_ stops the loop after one
 * record or at the end of input. Errors are thrown, and SetActive and Next close the reader before
 * passing them on.
 */
#include "foundation/csv_reader.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

namespace Kro::IO::CSV::Cs {

namespace {

// The class's own name, without its namespaces.
std::string ClassNameOf(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, so the buffer must be released with free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const size_t scope = name.rfind("::");
    if (scope != std::string::npos) name.erase(0, scope + 2);
    return name;
}

}  // namespace

CSVReader::CSVReader()
    : ignoreSpecialCharacters_(false),
      useFieldQuoting_(true),
      ignoreEmptyLines_(false),
      fieldCountAutoDetect_(true),
      fieldSeparator_(','),
      quoteCharacter_('"'),
      asciiOnly_(false) {}

CSVReader::~CSVReader() = default;

void CSVReader::SetActive(bool active) {
    // Opening an open reader changes nothing; it does not go back to the start.
    if (active == active_) return;
    if (!active) {
        CloseSource();
        ClearValuesAndNames();
        active_ = false;
        return;
    }
    // A read that threw can leave text in the buffer and these flags raised, so each opening
    // starts them afresh.
    buffer_.clear();
    detecting_ = false;
    readingHeader_ = false;
    CloseSource();
    ClearValuesAndNames();
    lastRecord_ = -1;
    lastField_ = -1;
    bof_ = false;
    eof_ = false;
    state_ = CSVParserState::ChkBegOfRecord;
    // Set before the source is opened, so that SetActive(false) in the catch does its work instead
    // of returning at once.
    active_ = true;
    try {
        OpenSource();
        if (!eof_ && fieldCountAutoDetect_) {
            detecting_ = true;
            // Drops the columns of an earlier input; the first row then adds its own one at a
            // time.
            SetFieldCount(0);
        }
        if (headerPresent_ && !eof_) {
            readingHeader_ = true;
            ReadRecord();
            readingHeader_ = false;
        }
        if (!eof_) ReadRecord();
    } catch (...) {
        SetActive(false);
        throw;
    }
}

void CSVReader::Next() {
    if (!active_) Fail("Getting next record.\nOperation is not allowed in Inactive state");
    if (eof_) return;
    try {
        ReadRecord();
    } catch (...) {
        SetActive(false);
        throw;
    }
    bof_ = false;
}

void CSVReader::Dispose() {
    Dispose(true);
}

void CSVReader::Dispose(bool disposing) {
    if (disposing) SetActive(false);
}

void CSVReader::SetFieldCount(int count) {
    if (count < 0 || count == FieldCount()) return;
    if (active_ && !AllowFieldCountChangeEvenInOpenState())
        Fail("Modifying field count.\nOperation is not allowed in Active state");
    fields_.resize(static_cast<size_t>(count));
}

void CSVReader::SetHeaderPresent(bool present) {
    if (active_) Fail("Modifying HeaderPresent input parameter.\nOperation is not allowed in Active state");
    headerPresent_ = present;
}

void CSVReader::Fail(std::string_view text) const {
    throw CSVReaderException(ClassNameOf(typeid(*this)) + ":\n" + std::string(text));
}

void CSVReader::FailParsing(std::string_view text) const {
    // Both indexes are 0-based and name the last item finished, so + 2 gives the one in progress.
    // A header counts as record 1: an error in the first field after it has indexes 0 and -1,
    // reported as record 2, field 1.
    Fail(std::string(text) + "\nRecord #: " + std::to_string(lastRecord_ + 2) +
         "; Field #: " + std::to_string(lastField_ + 2) + " (both start from 1)");
}

void CSVReader::OpenSource() {
    source_ = CreateDataSourceReader();
    bof_ = true;
    // sgetc looks at the first character without taking it, so an empty input is at its end before
    // any row is read.
    eof_ = !source_ || source_->rdbuf() == nullptr ||
           source_->rdbuf()->sgetc() == std::istream::traits_type::eof();
    if (eof_) CloseSource();
}

void CSVReader::CloseSource() {
    source_.reset();
}

void CSVReader::ClearValues() {
    for (CSVField& field : fields_) field.SetValue({});
}

void CSVReader::ClearValuesAndNames() {
    for (CSVField& field : fields_) {
        field.SetValue({});
        field.SetName({});
    }
}

void CSVReader::ReadRecord() {
    exitLoop_ = false;
    while (!exitLoop_) Step(ReadEvent());
}

CSVReader::CSVParserEvent CSVReader::ReadEvent() {
    using Traits = std::istream::traits_type;
    std::streambuf* in = source_ ? source_->rdbuf() : nullptr;
    for (;;) {
        const Traits::int_type next = in ? in->sbumpc() : Traits::eof();
        if (Traits::eq_int_type(next, Traits::eof())) return CSVParserEvent::Eof;
        last_ = Traits::to_char_type(next);
        // Unsigned, so bytes of 128 and up pass as data instead of turning negative and failing.
        const auto code = static_cast<unsigned char>(last_);
        if (code == 10) return CSVParserEvent::LF;
        if (code == 13) return CSVParserEvent::CR;
        if (last_ == fieldSeparator_) return CSVParserEvent::FieldSeparator;
        if (last_ == quoteCharacter_) return CSVParserEvent::Quote;
        if (code >= 32 && (code < 127 || !asciiOnly_)) return CSVParserEvent::DataChar;
        if (ignoreSpecialCharacters_) continue;
        // Other control characters are refused inside quotes too, since the state is not consulted
        // here: a tab is reported as 00000009.
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(code));
        FailParsing(std::string("Invalid character (HexCode = ") + hex + "). Input file is invalid.");
    }
}

void CSVReader::QuoteAtBeginning() {
    if (useFieldQuoting_) {
        state_ = CSVParserState::Quoted;
    } else {
        Append();
        state_ = CSVParserState::NotQuoted;
    }
}

void CSVReader::EmptyLine() {
    if (ignoreEmptyLines_) return;
    // An empty line is a record with one empty field, so it fits only a single-column table.
    DoEndOfField();
    DoEndOfLine();
}

void CSVReader::EndOfInput() {
    eof_ = true;
    CloseSource();
    ClearValues();
    exitLoop_ = true;
    state_ = CSVParserState::ChkBegOfRecord;
}

void CSVReader::EndFieldAndLine(CSVParserState next) {
    DoEndOfField();
    DoEndOfLine();
    state_ = next;
}

void CSVReader::Step(CSVParserEvent event) {
    using State = CSVParserState;
    using Event = CSVParserEvent;
    switch (state_) {
        case State::ChkBegOfRecord:
        case State::ChkAfterCR: {
            const bool afterCR = state_ == State::ChkAfterCR;
            switch (event) {
                case Event::DataChar:
                    Append();
                    state_ = State::NotQuoted;
                    return;
                case Event::Quote:
                    QuoteAtBeginning();
                    return;
                case Event::FieldSeparator:
                    DoEndOfField();
                    state_ = State::ChkBegOfField;
                    return;
                case Event::CR:
                    EmptyLine();
                    state_ = State::ChkAfterCR;
                    return;
                case Event::LF:
                    // After a CR the line has already ended: CR LF is one line break.
                    if (!afterCR) EmptyLine();
                    state_ = State::ChkBegOfRecord;
                    return;
                case Event::Eof:
                    EndOfInput();
                    return;
            }
            return;
        }
        case State::ChkBegOfField:
        case State::NotQuoted:
        case State::ChkIntrnQuote:
            switch (event) {
                case Event::DataChar:
                    if (state_ == State::ChkIntrnQuote) {
                        state_ = State::ChkBegOfRecord;
                        FailParsing("Wrong format of field value.");
                    }
                    Append();
                    state_ = State::NotQuoted;
                    return;
                case Event::Quote:
                    if (state_ == State::ChkBegOfField) {
                        QuoteAtBeginning();
                    } else {
                        Append();
                        // A quote right after a quote stands for one quote and the field goes on:
                        // "a""b" gives a"b. In an unquoted field a quote is plain text.
                        if (state_ == State::ChkIntrnQuote) state_ = State::Quoted;
                    }
                    return;
                case Event::FieldSeparator:
                    DoEndOfField();
                    state_ = State::ChkBegOfField;
                    return;
                case Event::CR:
                    EndFieldAndLine(State::ChkAfterCR);
                    return;
                case Event::LF:
                // Input may end without a line break: the record is delivered now, and the next
                // read meets the end again and sets eof_.
                case Event::Eof:
                    EndFieldAndLine(State::ChkBegOfRecord);
                    return;
            }
            return;
        case State::Quoted:
            switch (event) {
                case Event::Quote:
                    state_ = State::ChkIntrnQuote;
                    return;
                case Event::Eof:
                    state_ = State::ChkBegOfRecord;
                    // FailParsing does not return, so control cannot run on into the cases below.
                    FailParsing("Wrong format of field value.");
                case Event::DataChar:
                case Event::FieldSeparator:
                case Event::CR:
                case Event::LF:
                    // Inside quotes, separators and line breaks are part of the value.
                    Append();
                    return;
            }
            return;
    }
}

void CSVReader::DoEndOfField() {
    // The first row makes room for each field as it ends, so a,b,c takes the count from 0 to 3; a
    // later row's fourth field then fails below.
    if (detecting_) SetFieldCount(FieldCount() + 1);
    if (lastField_ >= FieldCount() - 1) FailParsing("Wrong number of fields.");
    ++lastField_;
    CSVField& field = fields_[static_cast<size_t>(lastField_)];
    if (readingHeader_) {
        field.SetName(std::move(buffer_));
    } else {
        field.SetValue(std::move(buffer_));
    }
    // A moved-from string has no promised content, so it is emptied before the next field.
    buffer_.clear();
}

void CSVReader::DoEndOfLine() {
    // Catches a row that is too short: with three columns, two fields leave lastField_ at 1, and 3
    // is not 2.
    if (FieldCount() != lastField_ + 1) FailParsing("Wrong number of fields.");
    lastField_ = -1;
    ++lastRecord_;
    exitLoop_ = true;
    if (detecting_) {
        // Lowered before the event, so by the default rule its handlers can no longer change the
        // count.
        detecting_ = false;
        OnFieldCountAutoDetectCompleted();
    }
}

}  // namespace Kro::IO::CSV::Cs
