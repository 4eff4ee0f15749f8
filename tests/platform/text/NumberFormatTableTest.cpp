// NumberFormat against the reference table of a real .NET runtime (tests/fixtures/numbers,
// written by tools/numfmt-table): every float, double, int and long row must give the runtime's
// text, every parse row the runtime's value or refusal. Rows the runtime refuses to format
// ("D" of a float) are not checked: those patterns have lenient texts of their own here.
#include "platform/text/NumberFormat.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

using holdout::platform::NumberFormat;

namespace {

// One data line of the table. `line` serves only failure messages. `bits` holds the number's bit
// pattern in hex, or "!" in a parse row whose text must be refused. A `text` starting with '!'
// marks a format row that is skipped.
struct Row {
    int line = 0;
    std::string kind, pattern, value, bits, text;
};

// \t, \n, \r, \\ and \s (a space) as the table writes them.
std::string unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A backslash that ends the cell has nothing to escape and stays as it is.
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        char c = s[++i];
        // Any other escaped character stands for itself, which covers the backslash. The pair is
        // consumed together, so two backslashes followed by s give a backslash and the letter s,
        // not a space.
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c == 's' ? ' ' : c;
    }
    return out;
}

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        std::size_t tab = line.find('\t', start);
        // Empty cells are kept, even after a trailing tab, so a row whose expected text is empty
        // still has its five cells.
        cells.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
        if (tab == std::string::npos) return cells;
        start = tab + 1;
    }
}

const std::vector<Row>& table() {
    // Read once, on the first call, so a malformed line fails only the test that triggers the
    // load. A file that cannot be opened yields no rows and no failure here; the minimum counts in
    // the tests catch that.
    static const std::vector<Row> rows = [] {
        std::vector<Row> read;
        std::ifstream in(HOLDOUT_TEST_FIXTURES "/numbers/number_format_table.tsv");
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.empty() || line[0] == '#') continue;
            std::vector<std::string> cells = splitTabs(line);
            if (cells.size() != 5) {
                ADD_FAILURE() << "table line " << number << ": expected 5 cells: " << line;
                continue;
            }
            // Unescaping has to follow the split, or an escaped tab inside a cell would become a
            // separator.
            read.push_back({number, cells[0], unescape(cells[1]), unescape(cells[2]), cells[3],
                            unescape(cells[4])});
        }
        return read;
    }();
    return rows;
}

// std::stoull throws when there is no hex digit to read, so checkParseRows handles "!" before
// calling this.
std::uint64_t bitsOf(const Row& row) {
    return std::stoull(row.bits, nullptr, 16);
}

std::string describe(const Row& row) {
    return "table line " + std::to_string(row.line) + ": " + row.kind + " " + row.value + " (" +
           row.bits + ") in '" + row.pattern + "'";
}

// Checks the rows of `kind`; returns how many were compared.
template <typename Format> int checkFormatRows(const std::string& kind, Format format) {
    int compared = 0;
    for (const Row& row : table()) {
        if (row.kind != kind || row.text.starts_with('!')) continue;
        EXPECT_EQ(format(bitsOf(row), row.pattern), row.text) << describe(row);
        ++compared;
    }
    return compared;
}

template <typename T, typename Bits> int checkParseRows(const std::string& kind) {
    int compared = 0;
    for (const Row& row : table()) {
        if (row.kind != kind) continue;
        ++compared;
        std::optional<T> parsed;
        if constexpr (std::is_same_v<T, float>) {
            parsed = NumberFormat::tryParseFloat(row.value);
        } else {
            parsed = NumberFormat::tryParseDouble(row.value);
        }
        if (row.bits == "!") {
            // The message, and with it `*parsed`, is evaluated only when the expectation fails,
            // which is when `parsed` holds a value.
            EXPECT_FALSE(parsed) << describe(row) << " parsed as " << *parsed;
            continue;
        }
        if (!parsed) {
            ADD_FAILURE() << describe(row) << " does not parse";
            continue;
        }
        T expected = std::bit_cast<T>(static_cast<Bits>(bitsOf(row)));
        // NaN never equals itself, and its payload is not compared: any NaN will do.
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(*parsed)) << describe(row);
        } else {
            // Comparing bits tells -0.0 from 0.0, which == would treat as equal.
            EXPECT_EQ(std::bit_cast<Bits>(*parsed), std::bit_cast<Bits>(expected))
                << describe(row) << " parsed as " << *parsed;
        }
    }
    return compared;
}

} // namespace

TEST(NumberFormatTable, FloatsAsTheRuntimeWritesThem) {
    int compared = checkFormatRows("float", [](std::uint64_t bits, const std::string& pattern) {
        return NumberFormat::format(std::bit_cast<float>(static_cast<std::uint32_t>(bits)),
                                    pattern);
    });
    // Without this floor, a missing table or a misspelled kind would compare nothing and pass.
    EXPECT_GT(compared, 1000);
}

TEST(NumberFormatTable, DoublesAsTheRuntimeWritesThem) {
    int compared = checkFormatRows("double", [](std::uint64_t bits, const std::string& pattern) {
        return NumberFormat::format(std::bit_cast<double>(bits), pattern);
    });
    EXPECT_GT(compared, 1000);
}

TEST(NumberFormatTable, IntegersAsTheRuntimeWritesThem) {
    int compared = checkFormatRows("int", [](std::uint64_t bits, const std::string& pattern) {
        // The cast keeps the low 32 bits, so FFFFFFFF becomes -1.
        return NumberFormat::format(static_cast<std::int32_t>(bits), pattern);
    });
    compared += checkFormatRows("long", [](std::uint64_t bits, const std::string& pattern) {
        return NumberFormat::format(static_cast<std::int64_t>(bits), pattern);
    });
    EXPECT_GT(compared, 500);
}

TEST(NumberFormatTable, ParsesAsTheRuntimeReads) {
    // The second type must be as wide as the first, because std::bit_cast converts between them.
    int compared = checkParseRows<float, std::uint32_t>("parse-float");
    compared += checkParseRows<double, std::uint64_t>("parse-double");
    EXPECT_GT(compared, 100);
}
