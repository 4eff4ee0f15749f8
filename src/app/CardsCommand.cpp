// Card text columns out to CSV and back into the card templates. A card is a template whose
// root carries an EventScript; a template that another template extends is a base and gets no
// export row (import accepts rows for it). Cells are quoted and parsed by libcsv; a changed
// text is written into the card's own template file by JsonTextEditor, byte for byte.
#include "app/CardsCommand.hpp"

#include <csv.h> // libcsv: CSV quoting (csv_fwrite) and parsing

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>

#include "app/CommandLine.hpp"
#include "platform/data/AssetDatabase.hpp"
#include "platform/data/JsonTextEditor.hpp"
#include "rules/EventScript.hpp"

namespace holdout::app {

using platform::Json;
using platform::JsonTextEditor;
using Texts = std::array<std::string, 6>;

CardsCommand::CardsCommand(Subcommand& app)
    : command_(app.subcommand("cards", "Card texts as table columns: export to CSV, import from CSV.")),
      export_(command_.subcommand("export", "Write the six texts of every card as CSV.")),
      import_(command_.subcommand("import", "Write the texts of a CSV into the card templates.")) {
    command_.requireSubcommand();
    export_.option("--content", content_, "Content folder (default: the bundled default game)");
    export_.option("--output", output_, "CSV file to write (default: standard output)");
    import_.option("file", input_, "CSV file, as written by 'cards export'").required();
    import_.option("--content", content_, "Content folder (default: the bundled default game)");
}

int CardsCommand::execute() {
    if (export_.parsed()) return exportTexts();
    if (import_.parsed()) return importTexts();
    return CommandLine::usageError;
}

namespace {

const std::string cardColumn = "card";
const std::string headerPrefix = "EventScript.";

// The import keys, in column order: the header names without their prefix.
Texts importKeys() {
    Texts keys = EventScript::eventTexts::getCsvHeader();
    for (auto& k : keys)
        k.erase(0, headerPrefix.size());
    return keys;
}

// Whether a component description is an EventScript ("type" may be anything a designer wrote).
bool isEventScript(const Json& component) {
    if (!component.is_object()) return false;
    auto type = component.find("type");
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
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0 && std::fputc(',', out) == EOF) return false;
        if (csv_fwrite(out, cells[i].data(), cells[i].size()) != 0) return false;
    }
    return std::fputc('\n', out) != EOF;
}

// --- CSV in ---------------------------------------------------------------------------------

struct CsvReader {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> cells;

    static void onField(void* data, std::size_t length, void* self) {
        auto& r = *static_cast<CsvReader*>(self);
        r.cells.emplace_back(data ? static_cast<const char*>(data) : "", data ? length : 0);
    }
    static void onRecordEnd(int, void* self) {
        auto& r = *static_cast<CsvReader*>(self);
        r.records.push_back(std::move(r.cells));
        r.cells.clear();
    }
};

// Cells are data: spaces around them are kept.
int noSpace(unsigned char) {
    return 0;
}

bool readCsv(std::string_view text, std::vector<std::vector<std::string>>& records,
             std::string& error) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3); // spreadsheets write a BOM
    csv_parser parser{};
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        error = "the CSV parser could not be set up";
        return false;
    }
    csv_set_space_func(&parser, noSpace);
    CsvReader reader;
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
    auto doc = platform::parseJson(editor.text());
    if (!doc || !doc->is_object()) {
        error = "/: expected an object";
        return false;
    }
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
    if (index == list.size()) return editor.appendElement(components, component, &error);

    Path at{Step::member("components"), Step::element(index)};
    for (auto [name, missing] : {std::pair<std::string, const Json*>{"textFields", &fields},
                                 std::pair<std::string, const Json*>{key, &entry}}) {
        at.push_back(Step::member(name));
        Kind kind = editor.kindAt(at);
        if (kind == Kind::object) continue;
        at.pop_back();
        if (kind == Kind::missing) return editor.addMember(at, name, *missing, &error);
        error = JsonTextEditor::describe(at) + "/" + name + ": expected an object";
        return false;
    }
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
    Texts before;
    std::unique_ptr<EventScript> card = std::make_unique<EventScript>();
};

} // namespace

// --- export ---------------------------------------------------------------------------------

int CardsCommand::exportTexts() {
    platform::AssetDatabase assets(content_.empty() ? CommandLine::defaultContentDir() : content_);
    std::set<std::string> bases = baseTemplates(assets);
    std::vector<std::vector<std::string>> rows;
    bool failed = false;
    for (const std::string& name : assets.templateNames()) {
        if (bases.contains(name)) continue;
        std::string error;
        const Json* merged = assets.templateData(name, &error);
        if (!merged) {
            std::cerr << "holdout cards export: " << error << "\n";
            failed = true;
            continue;
        }
        const Json* script = eventScriptOf(*merged);
        if (!script) continue;
        Texts texts = textsOf(*script).getCsvData();
        rows.emplace_back(1, name);
        rows.back().insert(rows.back().end(), texts.begin(), texts.end());
    }

    std::FILE* out = output_.empty() ? stdout : std::fopen(output_.c_str(), "wb");
    if (!out) {
        std::cerr << "holdout cards export: " << output_ << ": cannot be written\n";
        return CommandLine::failure;
    }
    Texts header = EventScript::eventTexts::getCsvHeader();
    std::vector<std::string> headerRow{cardColumn};
    headerRow.insert(headerRow.end(), header.begin(), header.end());
    bool written = writeRecord(out, headerRow);
    for (const auto& row : rows)
        written = written && writeRecord(out, row);
    written = (output_.empty() ? std::fflush(out) : std::fclose(out)) == 0 && written;
    if (!written) {
        std::cerr << "holdout cards export: " << (output_.empty() ? "standard output" : output_)
                  << ": write failed\n";
        return CommandLine::failure;
    }
    if (!output_.empty())
        std::cout << "cards export: " << rows.size() << " card(s) written to " << output_ << "\n";
    return failed ? CommandLine::failure : CommandLine::success;
}

// --- import ---------------------------------------------------------------------------------

int CardsCommand::importTexts() {
    platform::AssetDatabase assets(content_.empty() ? CommandLine::defaultContentDir() : content_);
    const std::string where = "holdout cards import: " + input_;
    std::string sheet, error;
    std::vector<std::vector<std::string>> records;
    if (!platform::readTextFile(input_, sheet)) {
        std::cerr << where << ": cannot be read\n";
        return CommandLine::failure;
    }
    if (!readCsv(sheet, records, error)) {
        std::cerr << where << ": " << error << "\n";
        return CommandLine::failure;
    }
    if (records.empty() || records[0].empty() || records[0][0] != cardColumn) {
        std::cerr << where << ": the first row must be the header, starting with the column '"
                  << cardColumn << "'\n";
        return CommandLine::failure;
    }

    // Columns: import key by position; unknown ones are skipped.
    const Texts keys = importKeys();
    const std::vector<std::string>& header = records[0];
    std::vector<std::string> columnKey(header.size());
    for (std::size_t i = 1; i < header.size(); ++i) {
        std::string key =
            header[i].starts_with(headerPrefix) ? header[i].substr(headerPrefix.size()) : header[i];
        if (std::find(keys.begin(), keys.end(), key) != keys.end())
            columnKey[i] = key;
        else
            std::cerr << where << ": column '" << header[i]
                      << "' is not a card text; it is skipped\n";
    }

    std::map<std::string, ImportedCard> cards;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const auto& cells = records[r];
        if (cells.empty()) continue;
        const std::string row = where + ": row " + std::to_string(r + 1);
        const std::string& name = cells[0];
        auto it = cards.find(name);
        if (it == cards.end()) {
            const Json* merged =
                assets.fileExists(templateFile(name)) ? assets.templateData(name, &error) : nullptr;
            const Json* script = merged ? eventScriptOf(*merged) : nullptr;
            if (!script) {
                std::cerr << row << ": no card template '" << name << "'; the row is skipped\n";
                continue;
            }
            ImportedCard imported;
            imported.card->textFields = textsOf(*script);
            imported.before = imported.card->textFields.getCsvData();
            it = cards.emplace(name, std::move(imported)).first;
        }
        if (cells.size() > header.size())
            std::cerr << row << ": " << cells.size() - header.size()
                      << " cell(s) beyond the header are skipped\n";
        for (std::size_t i = 1; i < cells.size() && i < header.size(); ++i)
            if (!columnKey[i].empty()) it->second.card->SetImportData(columnKey[i], cells[i]);
    }

    std::size_t changedTexts = 0, changedFiles = 0;
    bool failed = false;
    for (auto& [name, imported] : cards) {
        Texts after = imported.card->textFields.getCsvData();
        if (after == imported.before) continue;
        std::string file = templateFile(name), text;
        JsonTextEditor editor;
        if (!assets.readFile(file, text) || !editor.load(text, &error)) {
            std::cerr << "holdout cards import: " << assets.resolve(file)
                      << ": cannot be read as JSON\n";
            failed = true;
            continue;
        }
        bool edited = true;
        std::size_t texts = 0;
        for (std::size_t i = 0; i < keys.size() && edited; ++i) {
            if (after[i] == imported.before[i]) continue;
            edited = setCardText(editor, keys[i], after[i], error);
            if (edited)
                ++texts;
            else
                std::cerr << "holdout cards import: " << assets.resolve(file) << ": " << keys[i]
                          << ": " << error << "\n";
        }
        if (!edited) {
            failed = true; // the file is left as it was
            continue;
        }
        if (!writeFileAtomically(assets.resolve(file), editor.text())) {
            std::cerr << "holdout cards import: " << assets.resolve(file)
                      << ": cannot be written\n";
            failed = true;
            continue;
        }
        ++changedFiles;
        changedTexts += texts;
    }
    std::cout << "cards import: " << changedTexts << " text(s) changed in " << changedFiles
              << " template(s)\n";
    return failed ? CommandLine::failure : CommandLine::success;
}

} // namespace holdout::app
