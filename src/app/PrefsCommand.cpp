// Preference store tool. Secure entries are addressed by their logical key; the tool hashes and
// scrambles exactly as the game does, using the content's project settings.
#include "app/PrefsCommand.hpp"

#include <iostream>

#include "app/CommandLine.hpp"
#include "frontends/headless/GameBoot.hpp"
#include "platform/data/Json.hpp"
#include "platform/prefs/PreferenceStorePath.hpp"
#include "platform/text/NumberFormat.hpp"
#include "platform/text/Utf.hpp"
#include "platform/world/World.hpp"
#include "services/SecurePlayerPrefs.hpp"

namespace holdout::app {

using platform::PreferenceStore;

// Sets up the subcommands and the options they share. command_ is declared before the others and
// so is made first, which matters because they are all created from it. get, set and delete bind
// their key to the same key_, which works because execute() acts on one subcommand per run.
PrefsCommand::PrefsCommand(Subcommand& app)
    : command_(app.subcommand("prefs", "Inspect and edit a preference store (plain or secure entries).")),
      list_(command_.subcommand("list", "List the entries")),
      get_(command_.subcommand("get", "Print one entry's value")), set_(command_.subcommand("set", "Set one entry")),
      delete_(command_.subcommand("delete", "Delete one entry")),
      clear_(command_.subcommand("clear", "Delete every entry")),
      check_(command_.subcommand(
          "check", "Check the save: every scrambled entry verifies; print the entry count and content digest")) {
    command_.option("--prefs", prefs_, "Store file (default: the game's save file), or :memory:");
    command_.option("--content", content_, "Content folder (game id and secure-store settings)");
    command_.flag("--secure", secure_, "Read and write through the scrambled secure store");
    // execute() counts on a subcommand having been chosen: with none parsed it would pass over the
    // branches and go straight to the commit.
    command_.requireSubcommand();
    get_.option("key", key_, "Key").required();
    set_.option("key", key_, "Key").required();
    set_.option("value", value_, "Value").required();
    // With the type held to these three words, execute() can take whatever is neither int nor
    // float as a string.
    set_.option("--type", type_, "int, float or string (default string)").oneOf({"int", "float", "string"});
    delete_.option("key", key_, "Key").required();
}

namespace {

// The switch has no default, so a compiler can warn when a new kind is not handled; the return
// after it covers values outside the enumerators.
std::string kindName(PreferenceStore::Kind k) {
    switch (k) {
    case PreferenceStore::Kind::Int: return "int";
    case PreferenceStore::Kind::Float: return "float";
    case PreferenceStore::Kind::String: return "string";
    }
    return "?";
}

// The text of a value as `list` shows it. Strings come out as JSON, quoted and with line breaks
// escaped, so each entry stays on one line and its tab-separated columns hold.
std::string valueText(const PreferenceStore::Entry& e) {
    switch (e.kind) {
    case PreferenceStore::Kind::Int: return std::to_string(e.i);
    case PreferenceStore::Kind::Float: return platform::NumberFormat::general(e.f);
    case PreferenceStore::Kind::String: return platform::Json(platform::Utf::toUtf8(e.s)).dump();
    }
    return "";
}

} // namespace

// Opens the store, puts it into a world and then carries out the one subcommand parsed. list,
// check and get return from their own branches; set, delete and clear run on to the shared commit
// at the end, without which their change would not be reported as saved.
int PrefsCommand::execute() {
    std::string content = content_.empty() ? CommandLine::defaultContentDir() : content_;
    // The project is read ahead of the world because opening the store needs the game id, and the
    // world in turn needs the open store.
    platform::AssetDatabase probe(content);
    probe.loadProject();
    // Listing and reading never write: no file or folder is made, nothing damaged is moved.
    bool inspect = list_.parsed() || get_.parsed() || check_.parsed();
    std::string notice;
    auto store = platform::PreferenceStorePath::openFromOption(prefs_, probe.project().gameId, &notice, inspect);
    // Here the notice is the reason for the failure. With a store opened it is only a remark,
    // printed below before the command carries on.
    if (!store) {
        std::cerr << "holdout prefs: " << notice << "\n";
        return CommandLine::failure;
    }
    if (!notice.empty()) std::cerr << "holdout prefs: " << notice << "\n";
    platform::WorldOptions options;
    options.contentDir = content;
    // The world takes the store over, so `store` is empty from here on and the code below works
    // through world.prefs().
    options.prefs = std::move(store);
    options.consoleLog = false;
    platform::World world(std::move(options));
    // The SecurePlayerPrefs calls take neither a world nor a store, so this scope has to stay
    // alive until the last of them, in check() as well.
    platform::World::Scope scope(world);
    PreferenceStore& prefs = world.prefs();

    if (list_.parsed()) {
        if (secure_) {
            // Secure keys are stored hashed: list the logical keys the game is known to use.
            for (const std::string& key : headless::GameBoot::knownSecureKeys())
                if (SecurePlayerPrefs::HasKey(key))
                    std::cout << key << "\t" << platform::Json(SecurePlayerPrefs::GetString(key)).dump() << "\n";
        } else {
            for (auto& e : prefs.entries()) std::cout << e.key << "\t" << kindName(e.kind) << "\t" << valueText(e) << "\n";
        }
        return CommandLine::success;
    }
    if (check_.parsed()) return check(prefs);
    if (get_.parsed()) {
        if (secure_) {
            // Asked first so that a missing entry gives an error and a failure status, while an
            // entry holding an empty string prints an empty line.
            if (!SecurePlayerPrefs::HasKey(key_)) {
                std::cerr << "holdout prefs: no secure entry '" << key_ << "'\n";
                return CommandLine::failure;
            }
            std::cout << SecurePlayerPrefs::GetString(key_) << "\n";
            return CommandLine::success;
        }
        auto e = prefs.entry(key_);
        if (!e) {
            std::cerr << "holdout prefs: no entry '" << key_ << "'\n";
            return CommandLine::failure;
        }
        // A string is printed bare here, unlike in `list`: a stored abc is shown as "abc" with
        // quotes there and as abc here, ready for use in a shell.
        std::cout << (e->kind == PreferenceStore::Kind::String ? platform::Utf::toUtf8(e->s) : valueText(*e)) << "\n";
        return CommandLine::success;
    }
    if (set_.parsed()) {
        // Both number checks come before the first write, so a value such as "abc" with --type int
        // ends the command with the store unchanged. They also let the parse calls below assume a
        // readable number.
        if (type_ == "int" && !platform::NumberFormat::tryParseInt(value_)) {
            std::cerr << "holdout prefs: '" << value_ << "' is not a whole number\n";
            return CommandLine::usageError;
        }
        if (type_ == "float" && !platform::NumberFormat::tryParseFloat(value_)) {
            std::cerr << "holdout prefs: '" << value_ << "' is not a number\n";
            return CommandLine::usageError;
        }
        if (secure_) {
            if (type_ == "int") SecurePlayerPrefs::SetInt(key_, platform::NumberFormat::parseInt(value_));
            else if (type_ == "float") SecurePlayerPrefs::SetFloat(key_, platform::NumberFormat::parseFloat(value_));
            else SecurePlayerPrefs::SetString(key_, value_);
        } else {
            if (type_ == "int") prefs.setInt(key_, platform::NumberFormat::parseInt(value_));
            else if (type_ == "float") prefs.setFloat(key_, platform::NumberFormat::parseFloat(value_));
            else prefs.setStringUtf8(key_, value_);
        }
    } else if (delete_.parsed()) {
        if (secure_) {
            // A secure entry is two plain entries, one under the hash of the key and one under the
            // hash of the key with the check suffix. Both have to go, or a check value would stay
            // behind without its entry.
            prefs.deleteKey(SecurePlayerPrefs::GenerateMD5(key_));
            prefs.deleteKey(SecurePlayerPrefs::GenerateMD5(key_ + SecurePlayerPrefs::checkSuffix()));
        } else {
            prefs.deleteKey(key_);
        }
    } else if (clear_.parsed()) {
        // Empties the whole store, plain and scrambled entries alike; --secure makes no difference
        // here.
        prefs.deleteAll();
    }
    // A game running on the same file holds its lock only for a frame's commit: wait for it.
    if (!prefs.commitBeforeQuit()) {
        // The reason may be empty, in which case the message leaves out the brackets.
        std::string reason = prefs.saveProblem();
        std::cerr << "holdout prefs: the change could not be saved to " << prefs.description()
                  << (reason.empty() ? "" : " (" + reason + ")") << "\n";
        return CommandLine::failure;
    }
    return CommandLine::success;
}

// Goes through the known logical keys, since the hashed names in the store cannot be turned back
// into them. Known keys that are absent are skipped and not counted as errors: with three present
// and one failing it prints "2 of 3" and returns failure, with none present "0 of 0" and success.
int PrefsCommand::check(const PreferenceStore& prefs) {
    int pairs = 0, failed = 0;
    for (const std::string& key : headless::GameBoot::knownSecureKeys()) {
        if (!SecurePlayerPrefs::HasKey(key)) continue;
        ++pairs;
        if (!SecurePlayerPrefs::Verifies(key)) {
            ++failed;
            std::cerr << "holdout prefs: the scrambled entry '" << key << "' does not verify\n";
        }
    }
    // The first figure counts the raw entries of the store, the second logical keys, so the two
    // are not expected to match.
    std::cout << "entries\t" << prefs.entries().size() << "\n"
              << "verified\t" << pairs - failed << " of " << pairs << " scrambled entries\n"
              << "digest\t" << prefs.contentDigest() << "\n";
    return failed ? CommandLine::failure : CommandLine::success;
}

} // namespace holdout::app
