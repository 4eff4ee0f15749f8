// Card text columns out to CSV and back into the card templates. A template that another
// template extends is a base and gets no export row (import accepts rows for it). Cells are
// quoted and parsed by libcsv; a changed text is written into the card's own template file by
// JsonTextEditor, byte for byte, and the file replaced in one step.
#include "tools/CardTextColumns.hpp"

#include <csv.h> // libcsv: CSV quoting (csv_fwrite) and parsing

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/data/JsonTextEditor.hpp"
#include "platform/text/TextFile.hpp"
#include "rules/EventScript.hpp"

namespace holdout::tools {

using platform::Json;
using platform::JsonTextEditor;
using Texts = std::array<std::string, 6>;

namespace {

// Export writes this as the first header cell, and import refuses a sheet whose first cell
// differs.
const std::string cardColumn = "card";
const std::string headerPrefix = "EventScript.";

// The import keys, in column order: the header names without their prefix.
Texts importKeys() {
    // The prefix is cut by length alone, which relies on each header name starting with it. The
    // order matters as well: importTexts pairs keys[i] with element i of getCsvData().
    Texts keys = EventScript::eventTexts::getCsvHeader();
    for (auto& k : keys)
        k.erase(0, headerPrefix.size());
    return keys;
}

// Whether a component description is an EventScript ("type" may be anything a designer wrote).
bool isEventScript(const Json& component) {
    if (!component.is_object()) return false;
    auto type = component.find("type");
    // is_string() has to come before get_ref, which throws when the value is of another type.
    return type != component.end() && type->is_string() && type->get_ref<const std::string&>() == "EventScript";
}

// The first EventScript of an object description, or nullptr.
const Json* eventScriptOf(const Json& object) {
    auto components = object.find("components");
    if (components == object.end() || !components->is_array()) return nullptr;
    for (const Json& c : *components)
        if (isEventScript(c)) return &c;
    return nullptr;
}

// The card's texts from its EventScript description; absent ones are empty.
EventScript::eventTexts textsOf(const Json& eventScript) {
    // Each level (textFields, the key, textContent) may be absent or of the wrong type. That text
    // then keeps its default, and the remaining keys are still read.
    EventScript::eventTexts texts;
    auto fields = eventScript.find("textFields");
    if (fields == eventScript.end() || !fields->is_object()) return texts;
    for (const std::string& key : importKeys()) {
        auto entry = fields->find(key);
        if (entry == fields->end() || !entry->is_object()) continue;
        auto content = entry->find("textContent");
        if (content != entry->end() && content->is_string()) texts.setData(key, *content);
    }
    return texts;
}

std::string templateFile(const std::string& name) {
    return "templates/" + name + ".json";
}

// Templates that another template extends.
std::set<std::string> baseTemplates(const platform::AssetDatabase& assets) {
    std::set<std::string> bases;
    // Reads each template's own file rather than the merged data, so each link of a chain is seen:
    // if A extends B and B extends C, both B and C are bases. A file that cannot be read or parsed
    // adds no base here and is not reported.
    for (const std::string& name : assets.templateNames()) {
        std::string text;
        if (!assets.readFile(templateFile(name), text)) continue;
        auto json = platform::parseJson(text);
        if (json && json->is_object() && json->contains("extends") &&
            (*json)["extends"].is_string())
            bases.insert((*json)["extends"].get<std::string>());
    }
    return bases;
}

// --- CSV out --------------------------------------------------------------------------------

bool writeRecord(std::FILE* out, const std::vector<std::string>& cells) {
    // Stops at the first failed write. csv_fwrite puts the cell in quotes and doubles the quotes
    // inside it, so commas and line breaks in a text stay within their cell.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0 && std::fputc(',', out) == EOF) return false;
        if (csv_fwrite(out, cells[i].data(), cells[i].size()) != 0) return false;
    }
    return std::fputc('\n', out) != EOF;
}

// --- CSV in ---------------------------------------------------------------------------------

struct CsvReader {
    // Fields collect in `cells` until the parser reports the end of the record, which moves them
    // into `records`. libcsv takes plain function pointers, so the callbacks are static and get
    // the reader back through the `self` pointer.
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> cells;

    static void onField(void* data, std::size_t length, void* self) {
        auto& r = *static_cast<CsvReader*>(self);
        // A null field pointer becomes an empty cell, so the later columns keep their positions.
        r.cells.emplace_back(data ? static_cast<const char*>(data) : "", data ? length : 0);
    }
    static void onRecordEnd(int, void* self) {
        auto& r = *static_cast<CsvReader*>(self);
        r.records.push_back(std::move(r.cells));
        // A moved-from vector has no specified content, so it is cleared before the next record
        // fills it.
        r.cells.clear();
    }
};

// Cells are data: spaces around them are kept.
int noSpace(unsigned char) {
    // By default libcsv strips spaces and tabs around unquoted fields; answering 0 for each
    // character turns that off.
    return 0;
}

bool readCsv(std::string_view text, std::vector<std::vector<std::string>>& records,
             std::string& error) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3); // spreadsheets write a BOM
    csv_parser parser{};
    // CSV_STRICT makes misplaced quotes an error instead of guessing at them, and CSV_STRICT_FINI
    // does the same for a quoted field still open at the end of the text.
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        error = "the CSV parser could not be set up";
        return false;
    }
    csv_set_space_func(&parser, noSpace);
    CsvReader reader;
    // csv_parse returns the number of bytes it consumed, so less than the full size means it
    // stopped at an error. csv_fini runs only after a complete parse and delivers a last record
    // that has no line break after it.
    bool ok = csv_parse(&parser, text.data(), text.size(), CsvReader::onField,
                        CsvReader::onRecordEnd, &reader) == text.size() &&
              csv_fini(&parser, CsvReader::onField, CsvReader::onRecordEnd, &reader) == 0;
    if (!ok) error = csv_strerror(csv_error(&parser));
    csv_free(&parser);
    records = std::move(reader.records);
    return ok;
}

// --- template edits -------------------------------------------------------------------------

// Writes one text into a template's own file text. A text the file holds already changes only
// its string literal. One it does not hold yet (inherited from a base, or absent) is added where
// the least is new: as the last member of the deepest part of
// components[first EventScript].textFields.<key>.textContent that the file already has, or as a
// new {"type": "EventScript", ...} entry of components, which the loader merges with the base's
// EventScript by type.
bool setCardText(JsonTextEditor& editor, const std::string& key, const std::string& value,
                 std::string& error) {
    using Path = JsonTextEditor::Path;
    using Step = JsonTextEditor::Step;
    using Kind = JsonTextEditor::Kind;
    // Parsed afresh from the editor's current text on each call, so a second changed text of the
    // same card finds the EventScript that the first one added. Each edit below returns at once,
    // so `doc` never lags behind the editor while it is in use.
    auto doc = platform::parseJson(editor.text());
    if (!doc || !doc->is_object()) {
        error = "/: expected an object";
        return false;
    }
    // The same text wrapped at three depths. Whichever level is missing first, the matching value
    // is added there whole.
    const Json entry{{"textContent", value}};
    const Json fields{{key, entry}};
    const Json component{{"type", "EventScript"}, {"textFields", fields}};
    const Path components{Step::member("components")};
    switch (editor.kindAt(components)) {
    case Kind::missing:
        return editor.addMember({}, "components", Json::array({component}), &error);
    case Kind::array:
        break;
    default:
        error = "/components: expected a list";
        return false;
    }
    std::size_t index = 0;
    const Json& list = (*doc)["components"];
    while (index < list.size() && !isEventScript(list[index])) ++index;
    // The list has no EventScript of its own, as when the card inherits it, so a new entry goes to
    // the end.
    if (index == list.size()) return editor.appendElement(components, component, &error);

    Path at{Step::member("components"), Step::element(index)};
    // Walks down one member at a time while it finds objects. If textFields exists but the key
    // does not, the first pass continues, and the second adds {"textContent": value} under the key
    // in textFields and returns.
    for (auto [name, missing] : {std::pair<std::string, const Json*>{"textFields", &fields},
                                 std::pair<std::string, const Json*>{key, &entry}}) {
        at.push_back(Step::member(name));
        Kind kind = editor.kindAt(at);
        if (kind == Kind::object) continue;
        // addMember takes the path of the parent, so the missing step is removed before `at` is
        // used; the error text below adds the name back for the same reason.
        at.pop_back();
        if (kind == Kind::missing) return editor.addMember(at, name, *missing, &error);
        error = JsonTextEditor::describe(at) + "/" + name + ": expected an object";
        return false;
    }
    // Reached only when both textFields and the key are objects, so only the text itself is left
    // to add or replace.
    at.push_back(Step::member("textContent"));
    switch (editor.kindAt(at)) {
    case Kind::missing:
        at.pop_back();
        return editor.addMember(at, "textContent", value, &error);
    case Kind::scalar:
        return editor.replaceValue(at, value, &error);
    default:
        error = JsonTextEditor::describe(at) + ": expected a text";
        return false;
    }
}

// The temporary file sits beside the target, so the rename stays within one folder. The inner
// block closes the stream before the rename. A stream that could not be opened also fails the
// flush test, and the target is then untouched.
bool writeFileAtomically(const std::string& path, const std::string& text) {
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

// One card of the import: what it shows now and what the sheet makes of it.
struct ImportedCard {
    // Both sides start from the same merged texts; the sheet's cells go only into `card`, so a
    // difference at the end is a change made by the sheet.
    Texts before;
    std::unique_ptr<EventScript> card = std::make_unique<EventScript>();
};

} // namespace

CardTextColumns::CardTextColumns(const std::string& contentDir, Report report)
    : assets_(contentDir), report_(std::move(report)) {}

// --- export ---------------------------------------------------------------------------------

CardTextColumns::ExportResult CardTextColumns::exportTexts(const std::string& output) {
    // All rows are gathered before the output is opened, because opening it empties an existing
    // file. A card that cannot be loaded is reported and left out, and the others are still
    // written with the outcome incomplete.
    std::set<std::string> bases = baseTemplates(assets_);
    std::vector<std::vector<std::string>> rows;
    bool incomplete = false;
    for (const std::string& name : assets_.templateNames()) {
        if (bases.contains(name)) continue;
        std::string error;
        // The merged data includes what the template inherits, so a card's row also shows texts
        // that only its base holds.
        const Json* merged = assets_.templateData(name, &error);
        if (!merged) {
            report_(error);
            incomplete = true;
            continue;
        }
        const Json* script = eventScriptOf(*merged);
        if (!script) continue;
        Texts texts = textsOf(*script).getCsvData();
        // Starts the row as a vector of one cell, the name; the six texts follow, which makes
        // seven cells, as in the header.
        rows.emplace_back(1, name);
        rows.back().insert(rows.back().end(), texts.begin(), texts.end());
    }

    std::FILE* out = output.empty() ? stdout : std::fopen(output.c_str(), "wb");
    if (!out) {
        report_(output + ": cannot be written");
        return {Outcome::failed, 0};
    }
    Texts header = EventScript::eventTexts::getCsvHeader();
    std::vector<std::string> headerRow{cardColumn};
    headerRow.insert(headerRow.end(), header.begin(), header.end());
    bool written = writeRecord(out, headerRow);
    for (const auto& row : rows)
        written = written && writeRecord(out, row);
    // Standard output is only flushed, while a file is closed. This call stands left of the && so
    // that it runs even after a failed write, and its own result counts because buffered data may
    // fail only here.
    written = (output.empty() ? std::fflush(out) : std::fclose(out)) == 0 && written;
    if (!written) {
        report_((output.empty() ? "standard output" : output) + ": write failed");
        return {Outcome::failed, 0};
    }
    return {incomplete ? Outcome::incomplete : Outcome::done, rows.size()};
}

// --- import ---------------------------------------------------------------------------------

CardTextColumns::ImportResult CardTextColumns::importTexts(const std::string& sheet) {
    std::string text, error;
    std::vector<std::vector<std::string>> records;
    if (!platform::readTextFile(sheet, text)) {
        report_(sheet + ": cannot be read");
        return {Outcome::failed};
    }
    if (!readCsv(text, records, error)) {
        report_(sheet + ": " + error);
        return {Outcome::failed};
    }
    // The order of the tests matters: records[0] exists only if there are records, and its first
    // cell only if that record is not empty.
    if (records.empty() || records[0].empty() || records[0][0] != cardColumn) {
        report_(sheet + ": the first row must be the header, starting with the column '" +
                cardColumn + "'");
        return {Outcome::failed};
    }

    // Columns: import key by position; unknown ones are skipped.
    const Texts keys = importKeys();
    const std::vector<std::string>& header = records[0];
    // An empty key marks a column to skip. Column 0, the card name, keeps its empty key because
    // the loop starts at 1.
    std::vector<std::string> columnKey(header.size());
    for (std::size_t i = 1; i < header.size(); ++i) {
        std::string key =
            header[i].starts_with(headerPrefix) ? header[i].substr(headerPrefix.size()) : header[i];
        if (std::find(keys.begin(), keys.end(), key) != keys.end())
            columnKey[i] = key;
        else
            report_(sheet + ": column '" + header[i] + "' is not a card text; it is skipped");
    }

    // Keyed by card name, so several rows for one card work on the same EventScript in sheet
    // order, and its file is written at most once.
    std::map<std::string, ImportedCard> cards;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const auto& cells = records[r];
        if (cells.empty()) continue;
        // Rows are counted from 1 with the header as row 1, so records[1] is reported as row 2.
        // The count is of records, so a line break inside a quoted cell does not advance it.
        const std::string row = sheet + ": row " + std::to_string(r + 1);
        const std::string& name = cells[0];
        auto it = cards.find(name);
        if (it == cards.end()) {
            // The file test comes first, so templateData is not called for a name without a
            // template file.
            const Json* merged = assets_.fileExists(templateFile(name))
                                     ? assets_.templateData(name, &error)
                                     : nullptr;
            const Json* script = merged ? eventScriptOf(*merged) : nullptr;
            if (!script) {
                report_(row + ": no card template '" + name + "'; the row is skipped");
                continue;
            }
            ImportedCard imported;
            imported.card->textFields = textsOf(*script);
            imported.before = imported.card->textFields.getCsvData();
            it = cards.emplace(name, std::move(imported)).first;
        }
        if (cells.size() > header.size())
            report_(row + ": " + std::to_string(cells.size() - header.size()) +
                    " cell(s) beyond the header are skipped");
        // Bounded by both the row and the header. A row that ends early leaves its remaining texts
        // as they were, whereas an empty cell that is present is still passed on.
        for (std::size_t i = 1; i < cells.size() && i < header.size(); ++i)
            if (!columnKey[i].empty()) it->second.card->SetImportData(columnKey[i], cells[i]);
    }

    ImportResult result;
    for (auto& [name, imported] : cards) {
        Texts after = imported.card->textFields.getCsvData();
        // A card whose six texts all compare equal is neither opened nor rewritten.
        if (after == imported.before) continue;
        std::string file = templateFile(name), source;
        const std::string path = assets_.resolve(file);
        JsonTextEditor editor;
        // Loads the template's own file, not the merged data, so inherited content is not copied
        // into it; only the changed texts are.
        if (!assets_.readFile(file, source) || !editor.load(source, &error)) {
            report_(path + ": cannot be read as JSON");
            result.outcome = Outcome::incomplete;
            continue;
        }
        bool edited = true;
        std::size_t texts = 0;
        // Edits happen in the editor's memory and stop at the first failure. Since the file is
        // written only after the loop, a card gets either all its changed texts or none.
        for (std::size_t i = 0; i < keys.size() && edited; ++i) {
            if (after[i] == imported.before[i]) continue;
            edited = setCardText(editor, keys[i], after[i], error);
            if (edited)
                ++texts;
            else
                report_(path + ": " + keys[i] + ": " + error);
        }
        if (!edited) {
            result.outcome = Outcome::incomplete; // the file is left as it was
            continue;
        }
        if (!writeFileAtomically(path, editor.text())) {
            report_(path + ": cannot be written");
            result.outcome = Outcome::incomplete;
            continue;
        }
        // Counted only after the file has been replaced, so texts edited in memory for a failed
        // write do not appear in the result.
        ++result.templates;
        result.texts += texts;
    }
    return result;
}

} // namespace holdout::tools
