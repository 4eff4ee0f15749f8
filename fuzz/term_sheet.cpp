// Fuzz target: the CSV term sheet. The input is loaded as "lang/terms.csv"; every term it kept
// must be found in every language, the copy and no-copy lookups must agree, and the table
// written back as a fully quoted sheet must load without a problem into the same table.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzWorld.hpp"
#include "platform/services/LocalizationTable.hpp"

using holdout::fuzz::fail;
using holdout::platform::LocalizationTable;

namespace {

void appendQuoted(std::string& out, const std::string& cell) {
    out += '"';
    for (char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// The table as a sheet with every cell quoted; rows keep their short length.
std::string writeSheet(const LocalizationTable& table) {
    std::string out = "\"term\"";
    for (const std::string& language : table.languages()) {
        out += ',';
        appendQuoted(out, language);
    }
    out += "\r\n";
    for (const std::string& term : table.terms()) {
        appendQuoted(out, term);
        for (const std::string& language : table.languages()) {
            out += ',';
            if (const std::string* cell = table.find(term, language)) appendQuoted(out, *cell);
        }
        out += "\r\n";
    }
    return out;
}

std::string cellOf(const LocalizationTable& table, const std::string& term,
                   const std::string& language) {
    const std::string* cell = table.find(term, language);
    return cell ? "[" + *cell + "]" : "(none)";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    LocalizationTable table;
    std::string error;
    bool clean = table.load(text, &error);
    if (clean != error.empty()) fail("the sheet's verdict and its messages disagree: " + error);
    for (const std::string& term : table.terms()) {
        for (const std::string& language : table.languages()) {
            auto copy = table.translate(term, language);
            const std::string* cell = table.find(term, language);
            if (copy.has_value() != (cell != nullptr) || (cell && *copy != *cell))
                fail("translate and find disagree on '" + term + "' in '" + language + "'");
            if (cell && cell->empty()) fail("an empty cell was found for '" + term + "'");
        }
    }
    if (table.languages().empty() && table.terms().empty()) return 0;

    LocalizationTable again;
    std::string sheet = writeSheet(table);
    if (!again.load(sheet, &error))
        fail("the table written back does not load: " + error + "\n" + sheet);
    if (again.languages() != table.languages())
        fail("the languages changed on reading back:\n" + sheet);
    if (again.terms() != table.terms()) fail("the terms changed on reading back:\n" + sheet);
    for (const std::string& term : table.terms())
        for (const std::string& language : table.languages())
            if (cellOf(table, term, language) != cellOf(again, term, language))
                fail("the cell of '" + term + "' in '" + language + "' changed on reading back:\n" +
                     sheet);
    return 0;
}
