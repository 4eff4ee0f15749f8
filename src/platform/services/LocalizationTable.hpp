// Stand-in for a localization service: term tables read from one CSV sheet
// (content/lang/terms.csv, header `term` then one column per language code). Parsing is left to
// libcsv, so quoted fields with commas, line breaks and doubled quotes, a UTF-8 BOM and CRLF
// line ends all read as spreadsheet programs write them. Cells are kept exactly as written.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace holdout::platform {

class LocalizationTable {
public:
    // --- loading
    // Replaces the table with the sheet. Sound rows are kept even when others are not: a row with
    // more cells than the header, a row without a term, or a repeated term (the first row wins)
    // is left out and reported; a syntax error ends the sheet at its line. A bad header rejects
    // the whole sheet. Returns false with `error` set to one "<source>:<line>: <what>" line per
    // problem. Rows with fewer cells than the header lack the missing translations; blank rows
    // are skipped.
    bool load(const std::string& csvText, std::string* error,
              std::string_view sourceName = "terms.csv");
    bool loadFile(const std::string& path, std::string* error);
    void clear();

    // --- lookups
    // The term's text in `language`; nullopt when the term or the language column is missing or
    // the cell is empty. The text is in logical order, as written in the sheet.
    std::optional<std::string> translate(std::string_view term, std::string_view language) const;
    // The same lookup without a copy: the cell, or nullptr when translate() gives nullopt.
    const std::string* find(std::string_view term, std::string_view language) const;
    // Language codes in column order.
    const std::vector<std::string>& languages() const { return languages_; }
    // Terms in sheet order.
    const std::vector<std::string>& terms() const { return terms_; }
    std::size_t size() const { return terms_.size(); }

private:
    bool readHeader(int line, const std::vector<std::string>& cells, const std::string& where,
                    std::vector<std::string>& errors);
    void addRow(int line, std::vector<std::string> cells, const std::string& where,
                std::vector<std::string>& errors);
    std::optional<std::size_t> languageColumn(std::string_view language) const;

    std::vector<std::string> languages_;
    std::vector<std::string> terms_;
    std::vector<std::vector<std::string>> translations_; // per term, per language (may be short)
    std::vector<int> termLines_; // sheet line of each term, for the repeated-term message
    // Every card text is looked up when the card is built: hashed, and by string_view.
    struct TermHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view term) const { return std::hash<std::string_view>{}(term); }
    };
    std::unordered_map<std::string, std::size_t, TermHash, std::equal_to<>> rowOfTerm_;
};

} // namespace holdout::platform
