// The game's content folder: project settings, scene files (scenes/<name>.json), templates
// (templates/<name>.json, which may extend another template and override its fields), designer
// assets per kind (assets/<kind>/<name>.json, the asset name being the file name) and files
// referred to by path (art, fonts, language sheets).
#pragma once

#include <map>
#include <unordered_map>
#include <unordered_set>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/data/Json.hpp"
#include "platform/data/Project.hpp"
#include "platform/media/AudioInfo.hpp"
#include "platform/media/FontMetrics.hpp"

namespace holdout::platform {
class ParsedFileCache;
}

namespace holdout::platform {

class AssetDatabase {
public:
    explicit AssetDatabase(std::string contentDir);
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;
    // Content files are parsed through `cache`, shared with other databases over the same
    // folder, instead of by this database alone (many Worlds playing one game).
    void shareParsedFiles(std::shared_ptr<ParsedFileCache> cache) { parsedFiles_ = std::move(cache); }

    // --- the folder
    const std::string& contentDir() const { return contentDir_; }
    std::string resolve(std::string_view relativePath) const;
    // Whether a file exists under the content folder (relative paths never leave it). Answers
    // are remembered until forgetContent(): sprites and template
    // references are checked at every instantiation.
    bool fileExists(std::string_view relativePath) const;
    bool readFile(std::string_view relativePath, std::string& out) const;
    // What keeps an existing image, font or video file from being loaded (ImageInfo, FontInfo,
    // VideoInfo), empty when nothing does; remembered per path like fileExists.
    const std::string& imageProblem(std::string_view relativePath) const;
    const std::string& fontProblem(std::string_view relativePath) const;
    const std::string& videoProblem(std::string_view relativePath) const;
    // What an audio file says about itself (length, rate, what keeps it from playing: AudioInfo),
    // read once per path; a missing file has the problem "does not exist".
    const AudioInfo& audioInfo(std::string_view relativePath) const;
    // The metrics of the font file at `relativePath` (FontMetrics::estimate() for a file that
    // gives none, or the empty path of the front end's default font); read once per path.
    const FontMetrics& fontMetrics(std::string_view relativePath) const;

    // --- project settings (read once; a broken file is reported and defaults are used)
    void loadProject();
    const Project& project() const { return project_; }
    bool projectLoaded() const { return projectLoaded_; }

    // --- scenes
    std::vector<std::string> sceneNames() const;
    // The scene's JSON, read once (every reign reloads its scene), or nullptr with `error` set
    // ("<file>: <what>"); a scene that cannot be read is tried again next time.
    const Json* sceneData(std::string_view name, std::string* error);

    // --- templates, with `extends` applied (cached)
    std::vector<std::string> templateNames() const;
    const Json* templateData(std::string_view name, std::string* error);
    // The files of a template's `extends` chain, base first, each as written without its
    // "extends", for a reader that needs a part of many templates rather than their merged
    // whole (a deck reads its cards' draw rules). The template's own file is read into `leaf`,
    // which the chain then points to, unless it is itself a base: bases are read once and kept.
    // False with `error` set as templateData sets it.
    bool templateChain(std::string_view name, std::vector<const Json*>& chain, Json& leaf,
                       std::string* error);

    // --- designer assets of one kind
    std::vector<std::string> assetNames(std::string_view kind) const;
    std::optional<Json> assetData(std::string_view kind, std::string_view name,
                                  std::string* error) const;
    // Where the catalog of an asset type (AssetCatalog<T>, by T) is kept once read: content
    // does not change while the game runs. Empty until the catalog is first asked for.
    std::shared_ptr<void>& catalogSlot(std::type_index assetType) { return catalogs_[assetType]; }

    // --- checks of the folder itself (holdout check)
    // Logs as errors what the listings pass over: entries named like content files that are
    // not readable files (folders, links to nothing or in a loop), folders that cannot be read,
    // and the problems of asset files no scene has read (syntax, keys written twice).
    void reportFolderProblems() const;

    // --- live reload
    // The scene and template files read so far, as read (templates merged, their bases apart).
    struct TemplateFile {
        Json data;
        std::string extends;
    };
    struct ReadContent {
        std::map<std::string, Json, std::less<>> scenes, templates;
        std::map<std::string, TemplateFile, std::less<>> templateFiles;
    };
    // Hands over what was read (this database forgets it): a trial read of edited files, so
    // that the game goes on with exactly the files that were checked.
    ReadContent takeContent();
    // Forgets the scenes and templates read so far and what is known of the folder's files, so
    // that later reads see the files as they are now; starts from `checked` where it holds a
    // file. Project settings and the catalogs of designer assets stay as they were read.
    void forgetContent(ReadContent checked = {});

    // Merges `overrides` onto an object description: keys replace, objects merge recursively,
    // components merge by type (in order), children by name; other lists are replaced.
    static void mergeObject(Json& base, const Json& overrides);

private:
    // Parses a content file; keys written twice in it are logged as errors the first time it
    // is read.
    std::optional<Json> readJson(const std::string& relativePath, std::string* error) const;
    // The same, kept as an immutable value that the shared cache, when there is one, holds too.
    std::shared_ptr<const Json> readSharedJson(const std::string& relativePath, std::string* error) const;
    // The names of the .json files in `folder`; with `problems`, also what is wrong with the
    // entries named like them that are not readable files.
    std::vector<std::string> listJson(const std::string& folder, std::vector<std::string>* problems = nullptr) const;
    bool safeRelative(std::string_view relativePath) const;

    std::string contentDir_;
    Project project_;
    bool projectLoaded_ = false;
    std::map<std::string, Json, std::less<>> templates_;
    // Template files that another template extends, as read, and the name of their own base.
    std::map<std::string, TemplateFile, std::less<>> templateFiles_;
    std::map<std::string, std::shared_ptr<const Json>, std::less<>> scenes_;
    std::shared_ptr<ParsedFileCache> parsedFiles_;
    mutable std::unordered_map<std::string, bool> exists_;
    mutable std::unordered_map<std::string, std::string> imageProblems_, fontProblems_, videoProblems_;
    mutable std::unordered_map<std::string, AudioInfo> audioInfos_;
    mutable std::unordered_set<std::string> readFiles_; // content files parsed (reported) once
    mutable std::unordered_map<std::string, std::optional<FontMetrics>> fontMetrics_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> catalogs_;
};

} // namespace holdout::platform
