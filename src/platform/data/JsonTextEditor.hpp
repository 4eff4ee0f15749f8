// Edits one value of a commented JSON text in place: a small scanner finds the exact bytes of the
// value at a JSON path (members by key, elements by index; // and /* */ comments allowed, as in
// content files), and an edit rewrites only those bytes or inserts one member or element in
// the surrounding layout. Every other byte of the text (comments, key order, indentation, line
// ends) stays as it was. Values are written by nlohmann-json.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Json.hpp"

namespace holdout::platform {

class JsonTextEditor {
public:
    // One step of a path: a member key or an array index.
    struct Step {
        std::string key;
        std::size_t index = 0;
        bool isIndex = false;
        static Step member(std::string key) { return {std::move(key), 0, false}; }
        static Step element(std::size_t index) { return {{}, index, true}; }
    };
    using Path = std::vector<Step>;
    enum class Kind { missing, object, array, scalar };

    // --- the text
    // False (with `error`) when the text is not one JSON value with comments.
    bool load(std::string text, std::string* error = nullptr);
    const std::string& text() const { return text_; }

    // --- queries
    Kind kindAt(const Path& path) const;
    // The value's bytes as they stand in the text, or empty when there is none.
    std::string_view sourceAt(const Path& path) const;

    // --- edits (each leaves every other byte as it was; false with `error` when the path does
    //     not lead to a value of the right kind or the value cannot be written as JSON)
    bool replaceValue(const Path& path, const Json& value, std::string* error = nullptr);
    // A new last member of the object at `objectPath`, laid out like its siblings.
    bool addMember(const Path& objectPath, const std::string& key, const Json& value,
                   std::string* error = nullptr);
    // A new last element of the array at `arrayPath`, laid out like its siblings.
    bool appendElement(const Path& arrayPath, const Json& value, std::string* error = nullptr);

    // A path as text for messages: /components/1/textFields.
    static std::string describe(const Path& path);

private:
    struct Node {
        Kind kind = Kind::scalar;
        std::size_t begin = 0, end = 0; // the value's bytes
        std::size_t lead = 0;           // where the entry starts: its key, or the value
        std::vector<std::string> keys;  // object members, in text order
        std::vector<Node> children;     // members' values or array elements
    };
    class Scanner;

    const Node* find(const Path& path) const;
    bool insertEntry(const Path& path, Kind kind, const std::string& entryPrefix, const Json& value,
                     std::string* error);
    bool splice(std::size_t at, std::size_t length, const std::string& with, std::string* error);
    std::string indentOfLine(std::size_t pos) const;
    std::string indentUnit() const;
    std::string newline() const;

    std::string text_;
    Node root_;
    bool loaded_ = false;
};

} // namespace holdout::platform
