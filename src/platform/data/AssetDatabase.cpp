// Content folder access. Paths from designer data are relative to the content folder and may not
// climb out of it ("..") or be absolute, so content cannot read arbitrary files.
#include "platform/data/AssetDatabase.hpp"

#include <algorithm>
#include <filesystem>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/data/FieldCodec.hpp"
#include "platform/data/ParsedFileCache.hpp"
#include "platform/log/Log.hpp"
#include "platform/media/FontInfo.hpp"
#include "platform/media/ImageInfo.hpp"
#include "platform/media/VideoInfo.hpp"
#include "platform/text/TextFile.hpp"

namespace fs = std::filesystem;

namespace holdout::platform {

namespace {
// Merges `overrides` into `base`, as AssetDatabase::mergeObject does (defined with it below).
template <class Overrides> void mergeInto(Json& base, Overrides& overrides);
} // namespace

// Finds, reads and remembers the files under one content folder. JSON comes in through readJson
// and readSharedJson, which hand over to each other depending on whether a shared parse cache is
// set, and readFiles_ makes both report a file's duplicate keys once until forgetContent. A
// template is put together by templateChain, which follows `extends` to the last base, and by the
// merge helpers, which lay each derived file over the result so far. Const look-ups fill mutable
// maps without a lock, so calls from several threads need a guard outside.
AssetDatabase::AssetDatabase(std::string contentDir) : contentDir_(std::move(contentDir)) {}

AssetDatabase::~AssetDatabase() = default;

void AssetDatabase::loadProject() {
    // Without a content folder there is nothing to read, so the project keeps its defaults and
    // nothing is logged.
    if (contentDir_.empty()) return;
    std::string error;
    auto json = readJson("project.json", &error);
    if (!json) {
        log::error(error);
        return;
    }
    // The context gets the full path as its name and counts the errors met while the fields are
    // read. Fields are read straight into project_, so one bad field still leaves the others read,
    // but projectLoaded_ then stays false.
    LoadContext ctx(resolve("project.json"));
    fieldsOf<Project>().readObject(project_, *json, ctx);
    projectLoaded_ = ctx.errorCount() == 0;
}

AssetDatabase::ReadContent AssetDatabase::takeContent() {
    ReadContent content{{}, std::move(templates_), std::move(templateFiles_)};
    // Scenes are copied, not moved: they are const values that the shared cache may hold as well.
    // Templates belong to this database alone and are moved out above.
    for (auto& [name, scene] : scenes_)
        content.scenes.emplace(name, *scene);
    scenes_.clear();
    // A moved-from map is valid but its content is unspecified, so both are cleared to make sure
    // that later look-ups start empty.
    templates_.clear();
    templateFiles_.clear();
    return content;
}

// Takes what takeContent handed over, usually from another database. Replacing the maps frees the
// old JSON, so pointers that sceneData, templateData or templateChain gave out earlier must not be
// used after this call.
void AssetDatabase::forgetContent(ReadContent checked) {
    templates_ = std::move(checked.templates);
    templateFiles_ = std::move(checked.templateFiles);
    scenes_.clear();
    for (auto& [name, scene] : checked.scenes)
        scenes_.emplace(name, std::make_shared<const Json>(std::move(scene)));
    // Absent files are remembered too, so without this a file added since the last read would go
    // on being reported as missing.
    exists_.clear();
    imageProblems_.clear();
    fontProblems_.clear();
    readFiles_.clear(); // a file read again reports its problems again
}

bool AssetDatabase::safeRelative(std::string_view relativePath) const {
    if (relativePath.empty() || relativePath.front() == '/') return false;
    fs::path p{std::string(relativePath)};
    // The check goes by whole path parts, not by text: "art/a..b.png" passes, while "art/../x.png"
    // is refused even though it would end up inside the folder. Links are not followed here.
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}

// Only joins the two paths and checks nothing. The safeRelative test is made in readFile and
// fileExists, so code that opens a resolved path itself has to go through one of them first.
std::string AssetDatabase::resolve(std::string_view relativePath) const {
    return (fs::path(contentDir_) / std::string(relativePath)).string();
}

bool AssetDatabase::fileExists(std::string_view relativePath) const {
    std::string key(relativePath);
    if (auto it = exists_.find(key); it != exists_.end()) return it->second;
    std::error_code ec;
    // An unsafe path counts as missing and never reaches the file system. The error-code form
    // makes a failed query false instead of an exception.
    bool exists = safeRelative(relativePath) && fs::is_regular_file(resolve(relativePath), ec);
    exists_.emplace(std::move(key), exists);
    return exists;
}

bool AssetDatabase::readFile(std::string_view relativePath, std::string& out) const {
    if (!safeRelative(relativePath)) return false;
    return readTextFile(resolve(relativePath), out);
}

namespace {
// Why `path` cannot be read as a file.
std::string unreadable(const fs::path& path) {
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (ec) {
        // status follows links and symlink_status looks at the entry itself, so a missing target
        // behind an existing link can be told from no entry at all.
        if (status.type() == fs::file_type::not_found && fs::is_symlink(fs::symlink_status(path, ec)))
            return "is a link to nothing";
        return ec == std::errc::no_such_file_or_directory ? "does not exist" : "cannot be read (" + ec.message() + ")";
    }
    if (fs::is_directory(status)) return "is a folder, not a file";
    if (!fs::is_regular_file(status)) return "is not a regular file";
    // Reached when the path is a regular file and yet reading it failed, for instance for lack of
    // permission.
    return "cannot be read";
}

// Asked for every picture and font of every object built: the file's full path is made only
// when the answer is not remembered yet.
template <class Info>
const std::string& rememberedProblem(std::unordered_map<std::string, std::string>& cache,
                                     std::string_view relativePath, const AssetDatabase& assets) {
    std::string key(relativePath);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // An empty problem is stored as well, so a good file is also examined once. The returned
    // reference survives later insertions, because unordered_map does not move its elements when
    // it rehashes.
    return cache.emplace(std::move(key), Info::ofFile(assets.resolve(relativePath)).problem)
        .first->second;
}
} // namespace

const std::string& AssetDatabase::imageProblem(std::string_view relativePath) const {
    return rememberedProblem<ImageInfo>(imageProblems_, relativePath, *this);
}

const std::string& AssetDatabase::fontProblem(std::string_view relativePath) const {
    return rememberedProblem<FontInfo>(fontProblems_, relativePath, *this);
}

const std::string& AssetDatabase::videoProblem(std::string_view relativePath) const {
    return rememberedProblem<VideoInfo>(videoProblems_, relativePath, *this);
}

const AudioInfo& AssetDatabase::audioInfo(std::string_view relativePath) const {
    std::string key(relativePath);
    if (auto it = audioInfos_.find(key); it != audioInfos_.end()) return it->second;
    AudioInfo info;
    // A missing file gets an AudioInfo that carries only the reason, and it is remembered like any
    // other, so asking again does not touch the disk.
    if (fileExists(relativePath)) info = AudioInfo::ofFile(resolve(relativePath));
    else info.problem = unreadable(resolve(relativePath));
    return audioInfos_.emplace(std::move(key), std::move(info)).first->second;
}

const FontMetrics& AssetDatabase::fontMetrics(std::string_view relativePath) const {
    if (relativePath.empty()) return FontMetrics::estimate();
    std::string key(relativePath);
    auto it = fontMetrics_.find(key);
    if (it == fontMetrics_.end()) {
        std::optional<FontMetrics> metrics;
        if (fileExists(relativePath)) metrics = FontMetrics::ofFile(resolve(relativePath));
        // An empty optional is stored for a file that is missing or gives no metrics. It marks the
        // path as tried, so that the estimate is returned next time without another read.
        it = fontMetrics_.emplace(std::move(key), std::move(metrics)).first;
    }
    return it->second ? *it->second : FontMetrics::estimate();
}

std::optional<Json> AssetDatabase::readJson(const std::string& relativePath,
                                            std::string* error) const {
    // With a cache the work is done by readSharedJson, which in turn calls back here only when
    // there is no cache; the two tests must stay opposite or the calls would never end. The shared
    // value is const, so the caller gets a copy it may change.
    if (parsedFiles_) {
        auto json = readSharedJson(relativePath, error);
        return json ? std::optional<Json>(*json) : std::nullopt;
    }
    std::string text;
    std::string file = resolve(relativePath);
    if (!readFile(relativePath, text)) {
        if (error) *error = file + ": " + unreadable(file);
        return std::nullopt;
    }
    std::string parseError;
    std::vector<std::string> duplicates;
    auto json = parseJson(text, &parseError, &duplicates);
    if (!json && error) *error = file + ": " + parseError;
    // A file may be read more than once (a card for its draw rules and for its instances): its
    // duplicates are told once.
    if (readFiles_.insert(relativePath).second)
        for (const std::string& path : duplicates)
            log::error(file + ": " + path + ": key written twice in its object; the last value is used");
    return json;
}

std::shared_ptr<const Json> AssetDatabase::readSharedJson(const std::string& relativePath,
                                                          std::string* error) const {
    if (!parsedFiles_) {
        // This database is the only owner here, so the parsed value can be moved into the shared
        // pointer without a copy.
        auto json = readJson(relativePath, error);
        return json ? std::make_shared<const Json>(std::move(*json)) : nullptr;
    }
    std::string text;
    std::string file = resolve(relativePath);
    if (!readFile(relativePath, text)) {
        if (error) *error = file + ": " + unreadable(file);
        return nullptr;
    }
    // The cache is keyed with the full path and also given the text just read, so the file is read
    // from disk on every call even when its parse is shared.
    auto parsed = parsedFiles_->parse(file, text);
    if (!parsed->json && error) *error = file + ": " + parsed->error;
    // Reported by each database as if it had parsed the file itself.
    if (readFiles_.insert(relativePath).second)
        for (const std::string& path : parsed->duplicates)
            log::error(file + ": " + path + ": key written twice in its object; the last value is used");
    return parsed->json;
}

std::vector<std::string> AssetDatabase::listJson(const std::string& folder, std::vector<std::string>* problems) const {
    std::vector<std::string> names;
    std::error_code ec;
    fs::path dir = fs::path(contentDir_) / folder;
    // A folder that does not exist is an empty listing, not a problem: a game need not have every
    // kind of content.
    if (!fs::is_directory(dir, ec)) return names;
    // Error-code forms throughout: a link in a loop or a folder that cannot be read is passed
    // over (and reported when asked), never thrown out of the listing.
    fs::directory_iterator it(dir, ec), end;
    if (ec && problems) problems->push_back(dir.string() + ": cannot be read (" + ec.message() + ")");
    for (; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        // The name is the file name without its extension: "medkit.json" is listed as "medkit".
        // Other files are skipped without a word, even when problems are asked for.
        if (path.extension() != ".json") continue;
        // Each entry has its own error code. Using `ec` here would let one bad entry end the whole
        // listing.
        std::error_code fileEc;
        if (it->is_regular_file(fileEc)) names.push_back(path.stem().string());
        else if (problems) problems->push_back(path.string() + ": " + unreadable(path));
    }
    if (ec && problems) problems->push_back(dir.string() + ": cannot be read to its end (" + ec.message() + ")");
    // Directory order is unspecified, so sorting gives the same list on every machine.
    std::sort(names.begin(), names.end());
    return names;
}

void AssetDatabase::reportFolderProblems() const {
    std::vector<std::string> problems;
    // Only the problems are wanted here; the names returned are dropped, and scene and template
    // files are not parsed by this check.
    listJson("scenes", &problems);
    listJson("templates", &problems);
    std::vector<std::string> kinds;
    std::error_code ec;
    fs::path assets = fs::path(contentDir_) / "assets";
    if (fs::is_directory(assets, ec)) {
        fs::directory_iterator it(assets, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            std::error_code kindEc;
            if (it->is_directory(kindEc)) kinds.push_back(it->path().filename().string());
        }
        if (ec) problems.push_back(assets.string() + ": cannot be read (" + ec.message() + ")");
    }
    std::sort(kinds.begin(), kinds.end());
    for (const std::string& kind : kinds) {
        for (const std::string& name : listJson("assets/" + kind, &problems)) {
            std::string relative = "assets/" + kind + "/" + name + ".json";
            if (readFiles_.contains(relative)) continue; // read by a scene: reported then
            std::string error;
            // The parsed value is thrown away. The call is made for its side effects: syntax
            // errors come back in `error`, and duplicate keys are logged by readJson itself, ahead
            // of the problems gathered here.
            if (!readJson(relative, &error)) problems.push_back(error);
        }
    }
    for (const std::string& problem : problems) log::error(problem);
}

std::vector<std::string> AssetDatabase::sceneNames() const { return listJson("scenes"); }

// The pointer belongs to this database and stays good until takeContent or forgetContent. A failed
// read stores nothing.
const Json* AssetDatabase::sceneData(std::string_view name, std::string* error) {
    if (auto it = scenes_.find(name); it != scenes_.end()) return it->second.get();
    // Stricter than safeRelative: a scene name is a single file name, so any slash is refused, and
    // so is ".." anywhere in it, as in "a..b".
    if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos) {
        if (error) *error = "invalid scene name '" + std::string(name) + "'";
        return nullptr;
    }
    auto json = readSharedJson("scenes/" + std::string(name) + ".json", error);
    if (!json) return nullptr;
    return scenes_.emplace(std::string(name), std::move(json)).first->second.get();
}

std::vector<std::string> AssetDatabase::templateNames() const { return listJson("templates"); }

// Merges the chain from the last base towards the named template, so the values nearest to the
// template win. For a template a that extends b that extends c, the merge starts with c, then
// applies b, then a.
const Json* AssetDatabase::templateData(std::string_view name, std::string* error) {
    if (auto it = templates_.find(name); it != templates_.end()) return &it->second;
    std::vector<const Json*> chain;
    Json leaf;
    if (!templateChain(name, chain, leaf, error)) return nullptr;
    // The bases are kept for other templates and copied; the template's own file was read for
    // this merge alone, and its values are moved in.
    Json merged = chain.front() == &leaf ? std::move(leaf) : *chain.front();
    for (auto it = chain.begin() + 1; it != chain.end(); ++it) {
        // Compared by address: `leaf` is the one entry owned by this call, so it alone may be
        // emptied by moving. The rest live in templateFiles_ and must stay whole for other
        // templates.
        if (*it == &leaf)
            mergeInto(merged, leaf);
        else
            mergeObject(merged, **it);
    }
    // Comes after the merge, so a name written in any file of the chain is kept and the file name
    // is used only when none has one.
    if (!merged.contains("name")) merged["name"] = std::string(name);
    return &templates_.emplace(std::string(name), std::move(merged)).first->second;
}

bool AssetDatabase::templateChain(std::string_view name, std::vector<const Json*>& chain, Json& leaf,
                                  std::string* error) {
    chain.clear();
    if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos) {
        if (error) *error = "invalid template name '" + std::string(name) + "'";
        return false;
    }
    // Follow the `extends` chain from the template to its last base, refusing cycles. The files
    // others extend are kept as read: a common base is parsed once, not for every template.
    std::vector<std::string> names;
    std::string current(name);
    while (!current.empty()) {
        // `names` holds the templates visited so far. If a extends b and b extends a, the third
        // round finds a again and stops with an error instead of looping for ever.
        if (std::find(names.begin(), names.end(), current) != names.end()) {
            if (error) *error = resolve("templates/" + std::string(name) + ".json") +
                                ": template extends itself through '" + current + "'";
            return false;
        }
        // The first round reads the template that was asked for; every later round reads something
        // that another file extends, and only those are kept in templateFiles_.
        const bool base = !names.empty();
        names.push_back(current);
        const TemplateFile* file = nullptr;
        TemplateFile read;
        // The template asked for can be found here too, when an earlier call met it as a base. The
        // chain then points to the kept copy and `leaf` is left untouched.
        if (auto it = templateFiles_.find(current); it != templateFiles_.end()) {
            file = &it->second;
        } else {
            auto json = readJson("templates/" + current + ".json", error);
            if (!json) return false;
            if (!json->is_object()) {
                if (error) *error = resolve("templates/" + current + ".json") + ": /: expected an object";
                return false;
            }
            if (auto it = json->find("extends"); it != json->end()) {
                if (!it->is_string()) {
                    if (error) *error = resolve("templates/" + current + ".json") +
                                        ": /extends: expected a template name";
                    return false;
                }
                read.extends = it->get<std::string>();
                // Removed once its value is copied out, so that the link to the base does not end
                // up as a field of the merged object.
                json->erase("extends");
            }
            read.data = std::move(*json);
            // Pointers into templateFiles_ stay good while more bases are added, because std::map
            // never moves its nodes.
            file = base ? &templateFiles_.emplace(current, std::move(read)).first->second : &read;
        }
        if (file == &read) {
            // `read` ends with this round of the loop, so its data is moved to the caller's
            // `leaf`, which outlives the chain's use. Its `extends` is still intact for the line
            // that picks the next template.
            leaf = std::move(read.data);
            chain.push_back(&leaf);
        } else {
            chain.push_back(&file->data);
        }
        current = file->extends;
    }
    // Collected from the template down to its last base, but merging needs the base first.
    std::reverse(chain.begin(), chain.end());
    return true;
}

std::vector<std::string> AssetDatabase::assetNames(std::string_view kind) const {
    return listJson("assets/" + std::string(kind));
}

// Nothing is kept here: each call reads the file again and gives the caller a value of its own.
std::optional<Json> AssetDatabase::assetData(std::string_view kind, std::string_view name,
                                             std::string* error) const {
    return readJson("assets/" + std::string(kind) + "/" + std::string(name) + ".json", error);
}

namespace {
// Overrides are `const Json` (copied from) or `Json` (moved from: a template file read for this
// merge alone, whose values need not be copied).
template <class Overrides> void take(Json& target, Overrides& value) {
    // After the move `value` is valid but unspecified, so callers must not read an override again
    // once it has been taken.
    if constexpr (std::is_const_v<Overrides>)
        target = value;
    else
        target = std::move(value);
}

// Each override merges into the first base item with the same match value not merged yet; the
// others are appended. Base items are found by their value (names and types are strings), so a
// list of many children costs one look-up per item, not a scan of the list.
template <class Overrides> void mergeList(Json& base, Overrides& overrides, const char* matchKey) {
    // Only items present at the start can be matched. Two overrides with the same new name are
    // therefore both appended, and the second does not merge into the first. This number also
    // serves as the "no match" answer.
    const std::size_t original = base.size();
    std::vector<bool> used(original, false);
    struct Candidates {
        std::vector<std::size_t> indices; // in list order
        std::size_t next = 0;
    };
    std::unordered_map<std::string, Candidates> byValue;
    for (std::size_t i = 0; i < original; ++i)
        if (base[i].is_object())
            if (auto key = base[i].find(matchKey); key != base[i].end() && key->is_string())
                byValue[key->get<std::string>()].indices.push_back(i);
    auto firstUnused = [&](const Json& value) -> std::size_t {
        if (value.is_string()) {
            auto it = byValue.find(value.get_ref<const std::string&>());
            if (it == byValue.end() || it->second.next == it->second.indices.size()) return original;
            // Hands out each index once by stepping the cursor, so it must be called once per
            // override. With base types A, B, A, three overrides of type A go to index 0, to index
            // 2, and to the end of the list.
            return it->second.indices[it->second.next++];
        }
        for (std::size_t i = 0; i < original; ++i) { // other kinds of value are rare: a scan
            // `used` matters for this scan alone; string matches are kept apart by their cursors.
            if (used[i] || !base[i].is_object()) continue;
            if (auto key = base[i].find(matchKey); key != base[i].end() && *key == value) return i;
        }
        return original;
    };
    for (auto& item : overrides) {
        std::size_t match = original;
        // An item that is not an object, or lacks the match key, keeps `original` and is appended.
        if (item.is_object())
            if (auto key = item.find(matchKey); key != item.end()) match = firstUnused(*key);
        if (match < original) {
            used[match] = true;
            mergeInto(base[match], item);
        } else {
            // An empty element is added first and then filled by `take`, so that copying or moving
            // is decided in one place.
            base.push_back(Json());
            take(base.back(), item);
        }
    }
}

template <class Overrides> void mergeInto(Json& base, Overrides& overrides) {
    // Keys can be merged only between two objects. In any other pairing the override replaces the
    // whole base value.
    if (!base.is_object() || !overrides.is_object()) {
        take(base, overrides);
        return;
    }
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string& key = it.key();
        auto existing = base.find(key);
        if (existing == base.end()) {
            take(base[key], it.value());
        } else if (key == "components" && existing->is_array() && it->is_array()) {
            mergeList(*existing, it.value(), "type");
        } else if (key == "children" && existing->is_array() && it->is_array()) {
            mergeList(*existing, it.value(), "name");
        } else if (existing->is_object() && it->is_object()) {
            mergeInto(*existing, it.value());
        } else {
            // Covers plain values, other lists and values of different kinds. A base list 1, 2, 3
            // overridden by a list holding 4 becomes just 4, and a null override is stored as null
            // rather than removing the key.
            take(*existing, it.value());
        }
    }
}
} // namespace

void AssetDatabase::mergeObject(Json& base, const Json& overrides) {
    // The const argument selects the copying form of the merge, so `overrides` is left as it was.
    mergeInto(base, overrides);
}

} // namespace holdout::platform
