// In-place JSON edits. The scanner keeps for every value its byte range and for every member the
// start of its key, which is all an edit needs; after an edit the text is scanned again, so the
// ranges always match the text (content files are small). Keys are decoded by nlohmann-json.
#include "platform/data/JsonTextEditor.hpp"

#include <utf8cpp/utf8.h> // utf8::is_valid: values must be valid UTF-8 before they are written

namespace holdout::platform {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Literals and numbers end at the first delimiter; their grammar is nlohmann-json's business
// when the file is loaded, not ours.
bool endsLiteral(char c) {
    return isSpace(c) || c == ',' || c == ':' || c == ']' || c == '}' || c == '/' || c == '[' ||
           c == '{' || c == '"';
}

// A value's JSON text; multi-line for objects and arrays that are not empty.
std::string render(const Json& value, bool pretty, const std::string& unit) {
    if (!pretty || unit.empty()) return value.dump();
    return value.dump(static_cast<int>(unit.size()), unit.front());
}

bool validUtf8(const Json& value) {
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        return utf8::is_valid(s.begin(), s.end());
    }
    if (value.is_structured()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (value.is_object() && !utf8::is_valid(it.key().begin(), it.key().end()))
                return false;
            if (!validUtf8(*it)) return false;
        }
    }
    return true;
}

} // namespace

// --- scanner --------------------------------------------------------------------------------

class JsonTextEditor::Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    bool scan(Node& root, std::string* error) {
        if (!skipSpace() || !value(root, 0) || !skipSpace()) return fail(error);
        if (pos_ != text_.size()) {
            problem_ = "text after the value";
            return fail(error);
        }
        return true;
    }

private:
    static constexpr int maxDepth = 512;

    bool fail(std::string* error) const {
        if (error) *error = "offset " + std::to_string(pos_) + ": " + problem_;
        return false;
    }
    bool problem(const char* what) {
        problem_ = what;
        return false;
    }

    // Whitespace and comments.
    bool skipSpace() {
        while (pos_ < text_.size()) {
            if (isSpace(text_[pos_])) {
                ++pos_;
            } else if (text_.compare(pos_, 2, "//") == 0) {
                // A line comment ends at a line feed or a carriage return, as for the reader.
                std::size_t eol = text_.find_first_of("\n\r", pos_);
                pos_ = eol == std::string_view::npos ? text_.size() : eol + 1;
            } else if (text_.compare(pos_, 2, "/*") == 0) {
                std::size_t close = text_.find("*/", pos_ + 2);
                if (close == std::string_view::npos) return problem("unterminated comment");
                pos_ = close + 2;
            } else {
                break;
            }
        }
        return true;
    }

    bool value(Node& node, int depth) {
        if (depth > maxDepth) return problem("nested too deeply");
        if (pos_ >= text_.size()) return problem("expected a value");
        node.begin = node.lead = pos_;
        bool ok;
        switch (text_[pos_]) {
        case '{':
            ok = object(node, depth);
            break;
        case '[':
            ok = array(node, depth);
            break;
        case '"':
            node.kind = Kind::scalar;
            ok = string();
            break;
        default:
            node.kind = Kind::scalar;
            ok = literal();
            break;
        }
        node.end = pos_;
        return ok;
    }

    bool object(Node& node, int depth) {
        node.kind = Kind::object;
        ++pos_;
        if (!skipSpace()) return false;
        if (pos_ < text_.size() && text_[pos_] == '}') return ++pos_, true;
        while (true) {
            std::size_t keyBegin = pos_;
            if (pos_ >= text_.size() || text_[pos_] != '"' || !string())
                return problem("expected a member name");
            auto key = parseJson(text_.substr(keyBegin, pos_ - keyBegin));
            if (!key || !key->is_string()) return problem("malformed member name");
            if (!skipSpace()) return false;
            if (pos_ >= text_.size() || text_[pos_] != ':') return problem("expected ':'");
            ++pos_;
            Node child;
            if (!skipSpace() || !value(child, depth + 1)) return false;
            child.lead = keyBegin;
            node.keys.push_back(key->get<std::string>());
            node.children.push_back(std::move(child));
            bool more = false;
            if (!nextItem('}', more)) return false;
            if (!more) return true;
        }
    }

    bool array(Node& node, int depth) {
        node.kind = Kind::array;
        ++pos_;
        if (!skipSpace()) return false;
        if (pos_ < text_.size() && text_[pos_] == ']') return ++pos_, true;
        while (true) {
            Node child;
            if (!value(child, depth + 1)) return false;
            node.children.push_back(std::move(child));
            bool more = false;
            if (!nextItem(']', more)) return false;
            if (!more) return true;
        }
    }

    // After a member or element: a ',' (`more`, the next item's space skipped) or the closing
    // bracket (done); anything else is a problem.
    bool nextItem(char close, bool& more) {
        if (!skipSpace()) return false;
        if (pos_ < text_.size() && text_[pos_] == ',') {
            ++pos_;
            more = true;
            return skipSpace();
        }
        if (pos_ < text_.size() && text_[pos_] == close) {
            ++pos_;
            more = false;
            return true;
        }
        return problem(close == '}' ? "expected ',' or '}'" : "expected ',' or ']'");
    }

    // From the opening quote to just after the closing one.
    bool string() {
        for (++pos_; pos_ < text_.size(); ++pos_) {
            if (text_[pos_] == '\\')
                ++pos_;
            else if (text_[pos_] == '"')
                return ++pos_, true;
        }
        return problem("unterminated string");
    }

    bool literal() {
        std::size_t start = pos_;
        while (pos_ < text_.size() && !endsLiteral(text_[pos_]))
            ++pos_;
        return pos_ > start || problem("expected a value");
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string problem_;
};

// --- the text -------------------------------------------------------------------------------

bool JsonTextEditor::load(std::string text, std::string* error) {
    // The scanner finds where values lie; whether the text is JSON at all is the reader's call,
    // so the editor takes exactly the files the game reads (control characters in strings and
    // other fine points included).
    std::string refused;
    if (!parseJson(text, &refused)) {
        if (error) *error = refused;
        return false;
    }
    Node root;
    Scanner scanner(text);
    if (!scanner.scan(root, error)) return false;
    text_ = std::move(text);
    root_ = std::move(root);
    loaded_ = true;
    return true;
}

// --- queries --------------------------------------------------------------------------------

const JsonTextEditor::Node* JsonTextEditor::find(const Path& path) const {
    if (!loaded_) return nullptr;
    const Node* node = &root_;
    for (const Step& step : path) {
        const Node* next = nullptr;
        if (step.isIndex && node->kind == Kind::array && step.index < node->children.size()) {
            next = &node->children[step.index];
        } else if (!step.isIndex && node->kind == Kind::object) {
            // The last of equal keys wins, as when the file is loaded.
            for (std::size_t i = node->keys.size(); i-- > 0;)
                if (node->keys[i] == step.key) {
                    next = &node->children[i];
                    break;
                }
        }
        if (!next) return nullptr;
        node = next;
    }
    return node;
}

JsonTextEditor::Kind JsonTextEditor::kindAt(const Path& path) const {
    const Node* node = find(path);
    return node ? node->kind : Kind::missing;
}

std::string_view JsonTextEditor::sourceAt(const Path& path) const {
    const Node* node = find(path);
    if (!node) return {};
    return std::string_view(text_).substr(node->begin, node->end - node->begin);
}

std::string JsonTextEditor::describe(const Path& path) {
    if (path.empty()) return "/";
    std::string out;
    for (const Step& step : path)
        out += "/" + (step.isIndex ? std::to_string(step.index) : step.key);
    return out;
}

// --- edits ----------------------------------------------------------------------------------

bool JsonTextEditor::replaceValue(const Path& path, const Json& value, std::string* error) {
    const Node* node = find(path);
    if (!node) {
        if (error) *error = describe(path) + ": no such value";
        return false;
    }
    if (!validUtf8(value)) {
        if (error) *error = describe(path) + ": the new value is not valid UTF-8";
        return false;
    }
    return splice(node->begin, node->end - node->begin, render(value, false, {}), error);
}

bool JsonTextEditor::addMember(const Path& objectPath, const std::string& key, const Json& value,
                               std::string* error) {
    if (!utf8::is_valid(key.begin(), key.end())) {
        if (error) *error = describe(objectPath) + ": the new member name is not valid UTF-8";
        return false;
    }
    return insertEntry(objectPath, Kind::object, Json(key).dump() + ": ", value, error);
}

bool JsonTextEditor::appendElement(const Path& arrayPath, const Json& value, std::string* error) {
    return insertEntry(arrayPath, Kind::array, "", value, error);
}

// The entry goes after the last one, on a line of its own indented like its siblings; when the
// siblings share the line of the opening bracket it joins them there. A comment after the last
// entry stays with that entry.
bool JsonTextEditor::insertEntry(const Path& path, Kind kind, const std::string& entryPrefix,
                                 const Json& value, std::string* error) {
    const Node* node = find(path);
    if (!node || node->kind != kind) {
        if (error) *error = describe(path) + (kind == Kind::object ? ": no object" : ": no array");
        return false;
    }
    if (!validUtf8(value)) {
        if (error) *error = describe(path) + ": the new entry is not valid UTF-8";
        return false;
    }
    const std::string nl = newline();
    const std::size_t open = node->begin, close = node->end - 1;
    if (node->children.empty()) {
        std::string outer = indentOfLine(open), inner = outer + indentUnit();
        std::string entry = entryPrefix + render(value, true, indentUnit());
        for (std::size_t at = 0; (at = entry.find('\n', at)) != std::string::npos;
             at += nl.size() + inner.size())
            entry.replace(at, 1, nl + inner);
        std::string_view inside = std::string_view(text_).substr(open + 1, close - open - 1);
        bool blank = inside.find_first_not_of(" \t\r\n") == std::string_view::npos;
        if (blank)
            return splice(open + 1, close - open - 1, nl + inner + entry + nl + outer, error);
        return splice(open + 1, 0, nl + inner + entry, error);
    }
    const Node& first = node->children.front();
    const Node& last = node->children.back();
    std::size_t lineStart = text_.rfind('\n', first.lead);
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    bool ownLines = text_.find_first_not_of(" \t", lineStart) == first.lead;
    if (!ownLines) {
        std::string entry = ", " + entryPrefix + render(value, false, {});
        return splice(last.end, 0, entry, error);
    }
    std::string inner = indentOfLine(first.lead);
    std::string outer = indentOfLine(open);
    std::string unit = inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0
                           ? inner.substr(outer.size())
                           : indentUnit();
    std::string entry = entryPrefix + render(value, true, unit);
    for (std::size_t at = 0; (at = entry.find('\n', at)) != std::string::npos;
         at += nl.size() + inner.size())
        entry.replace(at, 1, nl + inner);
    std::size_t at = close;
    while (at > last.end && isSpace(text_[at - 1]))
        --at;
    // Later position first, so the earlier one still holds.
    std::string edited = text_;
    edited.insert(at, nl + inner + entry);
    edited.insert(last.end, ",");
    return load(std::move(edited), error);
}

bool JsonTextEditor::splice(std::size_t at, std::size_t length, const std::string& with,
                            std::string* error) {
    std::string edited = text_;
    edited.replace(at, length, with);
    return load(std::move(edited), error);
}

// --- layout ---------------------------------------------------------------------------------

std::string JsonTextEditor::indentOfLine(std::size_t pos) const {
    std::size_t start = text_.rfind('\n', pos == 0 ? 0 : pos - 1);
    start = start == std::string::npos || pos == 0 ? 0 : start + 1;
    std::size_t end = text_.find_first_not_of(" \t", start);
    if (end == std::string::npos || end > pos) end = pos;
    return text_.substr(start, end - start);
}

// The step of the file's own indentation: that of the root's first entry, else two spaces.
std::string JsonTextEditor::indentUnit() const {
    if (!root_.children.empty()) {
        std::string inner = indentOfLine(root_.children.front().lead);
        std::string outer = indentOfLine(root_.begin);
        if (inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0)
            return inner.substr(outer.size());
    }
    return "  ";
}

std::string JsonTextEditor::newline() const {
    return text_.find("\r\n") != std::string::npos ? "\r\n" : "\n";
}

} // namespace holdout::platform
