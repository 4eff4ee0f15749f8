// Fuzz target: the in-place JSON text editor of `holdout cards`. It must accept what the JSON
// reader accepts, find each value's kind and exact text, and replace a value, add a member or
// append an element changing only that. Texts with a NUL byte (the reader ends a text there) or
// a repeated key (the reader picks which member a path means) are only scanned.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzWorld.hpp"
#include "platform/data/Json.hpp"
#include "platform/data/JsonTextEditor.hpp"

using holdout::fuzz::fail;
using holdout::platform::Json;
using holdout::platform::JsonTextEditor;
using Path = JsonTextEditor::Path;
using Step = JsonTextEditor::Step;

namespace {

// Each collected path costs up to two edits, each on its own copy of the editor and followed by a
// full parse, so this bounds the work one input can cause.
constexpr std::size_t maxPaths = 16;
constexpr std::size_t maxDepth = 8;

// Whether any object of the text repeats a key.
bool repeatsAKey(std::string_view text) {
    std::vector<std::set<std::string>> open;
    bool repeated = false;
    Json::parser_callback_t watch = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start)
            open.emplace_back();
        else if (event == Json::parse_event_t::object_end && !open.empty())
            open.pop_back();
        else if (event == Json::parse_event_t::key && !open.empty() &&
                 !open.back().insert(parsed.get<std::string>()).second)
            repeated = true;
        // Returning true keeps every value; the callback only observes.
        return true;
    };
    try {
        Json whole = Json::parse(text.begin(), text.end(), watch, true, true);
    } catch (const Json::exception&) {
        return true; // not read as a whole: scan only
    }
    return repeated;
}

// Walks the document parent first, using `at` as a shared stack: each push is undone after the
// recursive call, so the caller gets `at` back unchanged. {"a":[1,2]} gives the empty path (the
// root), a, a[0] and a[1].
void collectPaths(const Json& value, Path& at, std::vector<Path>& out) {
    if (out.size() >= maxPaths) return;
    out.push_back(at);
    // A value eight steps down is still recorded, but its children are not.
    if (at.size() >= maxDepth) return;
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            at.push_back(Step::member(it.key()));
            collectPaths(it.value(), at, out);
            at.pop_back();
        }
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            at.push_back(Step::element(i));
            collectPaths(value[i], at, out);
            at.pop_back();
        }
    }
}

// The path must exist in `doc`: on a non-const Json, operator[] inserts a missing key instead of
// failing. Here paths are collected from the same document or applied to a fresh copy of it.
Json& valueAt(Json& doc, const Path& path) {
    Json* v = &doc;
    for (const Step& s : path)
        v = s.isIndex ? &(*v)[s.index] : &(*v)[s.key];
    return *v;
}

JsonTextEditor::Kind kindOf(const Json& v) {
    if (v.is_object()) return JsonTextEditor::Kind::object;
    if (v.is_array()) return JsonTextEditor::Kind::array;
    return JsonTextEditor::Kind::scalar;
}

// The edited text reads as `expected`.
void requireDocument(const std::string& text, const Json& expected, const std::string& edit) {
    std::string error;
    auto parsed = holdout::platform::parseJson(text, &error);
    if (!parsed) fail(edit + " made a text that does not read (" + error + "):\n" + text);
    // Compares parsed values, so whitespace and layout do not count.
    if (*parsed != expected)
        fail(edit + " changed more than the value:\n" + text + "\nexpected " + expected.dump());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    JsonTextEditor editor;
    std::string error;
    const bool loaded = editor.load(text, &error);
    std::string readError;
    std::optional<Json> doc = holdout::platform::parseJson(text, &readError);
    const bool nul = text.find('\0') != std::string::npos;
    if (!nul && loaded != doc.has_value())
        fail(loaded ? "the editor takes a text the reader refuses (" + readError + ")"
                    : "the editor refuses a text the reader takes (" + error + ")");
    // With a NUL the two may disagree without failing above, so both results are needed before
    // going on.
    if (!loaded || !doc) return 0;
    const bool scanOnly = nul || repeatsAKey(text);

    std::vector<Path> paths;
    Path at;
    collectPaths(*doc, at, paths);
    for (const Path& path : paths) {
        const std::string where = JsonTextEditor::describe(path);
        if (scanOnly) {
            // The results are dropped; these calls only have to return.
            editor.kindAt(path);
            editor.sourceAt(path);
            continue;
        }
        const Json& value = valueAt(*doc, path);
        if (editor.kindAt(path) != kindOf(value))
            fail(where + ": the editor sees another kind of value");
        // The value's text is parsed on its own, so a span that is one character too long or short
        // fails to parse or gives another value.
        auto source = holdout::platform::parseJson(editor.sourceAt(path));
        if (!source || *source != value)
            fail(where + ": the value's text '" + std::string(editor.sourceAt(path)) +
                 "' is not the value");

        // Each edit works on a copy, so edits do not build up and `editor` keeps the loaded text
        // for the next path.
        JsonTextEditor replaced = editor;
        Json expected = *doc;
        // The quotes and newline must be escaped by the editor for the result to parse. For the
        // empty path, the whole document becomes this string.
        valueAt(expected, path) = "edited \"text\"\n";
        if (!replaced.replaceValue(path, "edited \"text\"\n", &error))
            fail(where + ": replace refused: " + error);
        requireDocument(replaced.text(), expected, "replacing " + where);

        // With the key already present, the assignment below would overwrite a member rather than
        // add one.
        if (value.is_object() && !value.contains("addedKey")) {
            JsonTextEditor added = editor;
            // Starts again from the document, since `expected` still holds the replacement.
            expected = *doc;
            valueAt(expected, path)["addedKey"] = Json::array({1, "two"});
            if (!added.addMember(path, "addedKey", Json::array({1, "two"}), &error))
                fail(where + ": adding a member refused: " + error);
            requireDocument(added.text(), expected, "adding a member at " + where);
        } else if (value.is_array()) {
            JsonTextEditor appended = editor;
            expected = *doc;
            valueAt(expected, path).push_back(Json::object({{"k", 3}}));
            if (!appended.appendElement(path, Json::object({{"k", 3}}), &error))
                fail(where + ": appending an element refused: " + error);
            requireDocument(appended.text(), expected, "appending an element at " + where);
        }
    }
    return 0;
}
