// Term sheet loading over libcsv (strict mode) and term lookups. The sheet is fed to the parser
// one line at a time so every record and every syntax error can be named by its line.
#include "platform/services/LocalizationTable.hpp"

#include <csv.h> // libcsv: the CSV parser (quoting, embedded line breaks, CR/LF terminators)

#include <algorithm>

#include "platform/text/TextFile.hpp"

namespace holdout::platform {

namespace {

// Turns a CSV sheet into a table searched by term and language. load empties the table, has
// readRecords cut the text into records with their line numbers, takes the first record that is
// not blank as the header, and passes the others to addRow. terms_, termLines_ and translations_
// run in parallel, and rowOfTerm_ maps a term to its index in all three, so they must grow and be
// cleared together. Problems gather in one list, which load joins into its error text.
constexpr std::string_view utf8Bom = "\xEF\xBB\xBF";

struct SheetRecord {
    // The line on which the record began; a quoted cell may carry it over several more.
    int line = 0;
    std::vector<std::string> cells;
};

// What the parser callbacks fill: finished records and the one being read.
struct SheetReader {
    std::vector<SheetRecord> records;
    std::vector<std::string> cells;
    int line = 1;       // line of the chunk being fed
    int recordLine = 1; // line on which the current record began
    // Set by the first line with content and cleared by onRecordEnd; while it is set, recordLine
    // must not move.
    bool inRecord = false;

    static void onField(void* data, std::size_t length, void* self) {
        auto& r = *static_cast<SheetReader*>(self);
        // A null pointer still adds an empty cell, so the cells after it keep their column.
        r.cells.emplace_back(data ? static_cast<const char*>(data) : "", data ? length : 0);
    }
    static void onRecordEnd(int, void* self) {
        auto& r = *static_cast<SheetReader*>(self);
        r.records.push_back({r.recordLine, std::move(r.cells)});
        // A moved-from vector has no guaranteed content, so it is emptied before the next record
        // fills it.
        r.cells.clear();
        r.inRecord = false;
    }
};

// Cells are data: no trimming of spaces or tabs around them.
int noSpace(unsigned char) {
    return 0;
}

// Owns one strict libcsv parser; libcsv keeps its buffers inside it until csv_free.
class Parser {
public:
    Parser() {
        // CSV_STRICT makes misplaced quotes an error; CSV_STRICT_FINI makes csv_fini fail when a
        // quoted cell is still open at the end of the text.
        ready_ = csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) == 0;
        if (ready_) csv_set_space_func(&parser_, noSpace);
    }
    ~Parser() {
        if (ready_) csv_free(&parser_);
    }
    // A copy would share libcsv's buffer, and both destructors would free it.
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    bool ready() const { return ready_; }
    csv_parser* get() { return &parser_; }

private:
    csv_parser parser_{};
    bool ready_ = false;
};

std::string malformed() {
    // One text serves both csv_parse and csv_fini failures, so it names every kind of quoting
    // fault they may stand for.
    return "malformed quoting (a quote inside an unquoted cell, text after a closing quote, "
           "or a quoted cell that is never closed)";
}

// Parses the sheet into records; on a syntax error, the records before it and the error.
std::vector<SheetRecord> readRecords(std::string_view text, const std::string& where,
                                     std::vector<std::string>& errors) {
    SheetReader reader;
    Parser parser;
    if (!parser.ready()) {
        errors.push_back(where + ": the CSV parser could not be set up");
        return {};
    }
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        // The line break stays in the chunk because the parser needs it to end the record. The
        // last line may have none.
        end = end == std::string_view::npos ? text.size() : end + 1;
        std::string_view chunk = text.substr(pos, end - pos);
        if (!reader.inRecord) {
            reader.recordLine = reader.line;
            reader.inRecord = chunk.find_first_not_of("\r\n") != std::string_view::npos;
        }
        // csv_parse returns the number of bytes it consumed; fewer than given means it stopped at
        // an error.
        if (csv_parse(parser.get(), chunk.data(), chunk.size(), SheetReader::onField,
                      SheetReader::onRecordEnd, &reader) != chunk.size()) {
            errors.push_back(where + ":" + std::to_string(reader.line) + ": " + malformed());
            return std::move(reader.records);
        }
        pos = end;
        ++reader.line;
    }
    // Finishes a last record that has no line break, through the same callbacks. On failure
    // reader.line is already past the text, so the message names the line where the open record
    // began.
    if (csv_fini(parser.get(), SheetReader::onField, SheetReader::onRecordEnd, &reader) != 0)
        errors.push_back(where + ":" + std::to_string(reader.recordLine) + ": " + malformed());
    return std::move(reader.records);
}

bool allEmpty(const std::vector<std::string>& cells) {
    // Also true for a record with no cells, so a record that passes this test has a front() to
    // read.
    return std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return c.empty(); });
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += (out.empty() ? "" : "\n") + l;
    return out;
}

} // namespace

// --- loading -------------------------------------------------------------------------------

bool LocalizationTable::load(const std::string& csvText, std::string* error,
                             std::string_view sourceName) {
    // Done first, so a load that fails does not leave the earlier sheet's terms behind.
    clear();
    std::string where(sourceName);
    std::string_view text = csvText;
    // Left in place, the mark would become part of the first cell and the header would not equal
    // 'term'.
    if (text.starts_with(utf8Bom)) text.remove_prefix(utf8Bom.size());

    std::vector<std::string> errors;
    std::vector<SheetRecord> records = readRecords(text, where, errors);
    auto first = std::find_if(records.begin(), records.end(),
                              [](const SheetRecord& r) { return !allEmpty(r.cells); });
    if (first == records.end()) {
        // An error found before any header already explains the empty result, so this message is
        // added only when there is none.
        if (errors.empty())
            errors.push_back(where + ": the sheet has no header row (expected 'term' and one "
                                     "column per language code)");
    } else if (readHeader(first->line, first->cells, where, errors)) {
        for (auto it = std::next(first); it != records.end(); ++it)
            addRow(it->line, std::move(it->cells), where, errors);
    }
    if (error) *error = joinLines(errors);
    return errors.empty();
}

bool LocalizationTable::loadFile(const std::string& path, std::string* error) {
    std::string text;
    if (!readTextFile(path, text)) {
        // An unreadable file empties the table too, as a rejected sheet does.
        clear();
        if (error) *error = path + ": cannot be read";
        return false;
    }
    return load(text, error, path);
}

void LocalizationTable::clear() {
    languages_.clear();
    terms_.clear();
    translations_.clear();
    termLines_.clear();
    rowOfTerm_.clear();
}

bool LocalizationTable::readHeader(int line, const std::vector<std::string>& cells,
                                   const std::string& where, std::vector<std::string>& errors) {
    std::string at = where + ":" + std::to_string(line) + ": ";
    if (cells.front() != "term") {
        errors.push_back(at + "the header must begin with 'term', found '" + cells.front() + "'");
        return false;
    }
    std::vector<std::string> codes(cells.begin() + 1, cells.end());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // Columns are counted from 1 and 'term' is the first, so codes[0] is column 2. In
        // "term,en,,de" the empty code has index 1 and is reported as column 3.
        std::string column = "column " + std::to_string(i + 2);
        if (codes[i].empty()) {
            errors.push_back(at + column + " has no language code");
            return false;
        }
        // Searches only the codes before this one, so the second of two equal codes is the one
        // reported. The comparison is exact: 'en' and 'EN' are different codes.
        if (std::find(codes.begin(), codes.begin() + i, codes[i]) != codes.begin() + i) {
            errors.push_back(at + column + " repeats the language code '" + codes[i] + "'");
            return false;
        }
    }
    // Assigned only after all codes have passed, so a bad header leaves no languages behind.
    languages_ = std::move(codes);
    return true;
}

void LocalizationTable::addRow(int line, std::vector<std::string> cells, const std::string& where,
                               std::vector<std::string>& errors) {
    if (allEmpty(cells)) return; // spreadsheet programs write blank rows as ",,"
    std::string at = where + ":" + std::to_string(line) + ": ";
    const std::string& term = cells.front();
    // Under "term,en,de" a row may have up to 3 cells and a fourth rejects it. Shorter rows pass
    // and are stored short.
    if (cells.size() > languages_.size() + 1) {
        errors.push_back(at + "the row has " + std::to_string(cells.size()) +
                         " cells but the header only " + std::to_string(languages_.size() + 1) +
                         " (an unquoted comma?); the row is left out");
        return;
    }
    if (term.empty()) {
        errors.push_back(at + "the row has translations but no term; the row is left out");
        return;
    }
    if (auto it = rowOfTerm_.find(term); it != rowOfTerm_.end()) {
        errors.push_back(at + "the term '" + term + "' repeats the row on line " +
                         std::to_string(termLines_[it->second]) + "; the first row is kept");
        return;
    }
    // terms_.size() is the index this row is about to take, so this must come before the push_back
    // below.
    rowOfTerm_.emplace(term, terms_.size());
    terms_.push_back(term);
    termLines_.push_back(line);
    // The term's own cell is skipped, so index 0 is the first language. `term` refers to that
    // cell, which is not moved from.
    translations_.emplace_back(std::make_move_iterator(cells.begin() + 1),
                               std::make_move_iterator(cells.end()));
}

// --- lookups -------------------------------------------------------------------------------

std::optional<std::size_t> LocalizationTable::languageColumn(std::string_view language) const {
    auto it = std::find(languages_.begin(), languages_.end(), language);
    if (it == languages_.end()) return std::nullopt;
    // Counted without the term column, to match translations_: under "term,en,de", 'de' gives 1.
    return static_cast<std::size_t>(it - languages_.begin());
}

std::optional<std::string> LocalizationTable::translate(std::string_view term,
                                                        std::string_view language) const {
    // Copies the cell, so the result outlives a later load or clear; the pointer from find does
    // not.
    const std::string* cell = find(term, language);
    return cell ? std::optional<std::string>(*cell) : std::nullopt;
}

const std::string* LocalizationTable::find(std::string_view term, std::string_view language) const {
    auto row = rowOfTerm_.find(term);
    if (row == rowOfTerm_.end()) return nullptr;
    auto column = languageColumn(language);
    if (!column) return nullptr;
    const auto& cells = translations_[row->second];
    // The size is tested first because a short row has no cell for the later languages. An empty
    // cell counts as a missing translation.
    if (*column >= cells.size() || cells[*column].empty()) return nullptr;
    return &cells[*column];
}

} // namespace holdout::platform
