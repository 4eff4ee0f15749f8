// Codecs of the non-template field types and of the scalars: numbers of every width, bools,
// strings, enumeration values, vectors, colours, sprites, fonts and object references.
#include "platform/data/FieldCodec.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

#include "platform/data/NearestNames.hpp"
#include "platform/data/TypeRegistry.hpp"
#include "platform/world/World.hpp"

namespace holdout::platform {

// A value JSON cannot hold, infinity or NaN, is written as 0. Others go through text: to_chars
// without a precision gives the shortest digits that read back as the same float, and strtod turns
// those digits into the nearest double. A plain cast to double would keep the float's binary error
// and show it as extra digits.
double floatForJson(float value) {
    if (!std::isfinite(value)) return 0.0;
    char buffer[32];
    // The shortest form of a float takes far fewer than 32 characters, so there is room left for
    // the terminator that strtod needs and to_chars does not write.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

// --- scalars

void FieldCodec<bool>::read(bool& v, const Json& j, LoadContext& ctx) {
    // Besides true and false only the integers 0 and 1 are taken. A 1.0 is a float to the JSON
    // library and is reported, as is 2. After a report v keeps the value it had, so a default set
    // earlier survives a bad entry.
    if (j.is_boolean())
        v = j.get<bool>();
    else if (j.is_number_integer() && (j.get<long long>() == 0 || j.get<long long>() == 1))
        v = j.get<long long>() == 1;
    else
        ctx.expected("true or false", j);
}

Json FieldCodec<bool>::write(bool v) { return v; }

// The definitions of the number codecs stay in this file, so other files can link only against the
// types instantiated below. A field of an integral type missing from that list, such as plain
// char, would compile where it is declared and then fail to link.
template <class T>
void FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>::read(T& v, const Json& j,
                                                                                             LoadContext& ctx) {
    // When numberAs finds no value that fits, the message depends on the reason. For an unsigned
    // char field, 300 is whole but too large and is answered with "a whole number between 0 and
    // 255", while 2.5 or a string gets just "a whole number".
    if (auto n = numberAs<T>(j))
        v = *n;
    else if (j.is_number_integer() || (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>()))
        ctx.expected("a whole number " + rangeText<T>(), j);
    else
        ctx.expected("a whole number", j);
}

template <class T>
Json FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>::write(T v) {
    return v;
}

template <class T>
void FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>>::read(T& v, const Json& j, LoadContext& ctx) {
    if (auto n = numberAs<T>(j))
        v = *n;
    else if (j.is_number())
        ctx.expected("a number " + rangeText<T>(), j);
    else
        ctx.expected("a number", j);
}

template <class T> Json FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>>::write(T v) {
    // Only float needs the detour through its shortest decimal form; double is handed to the JSON
    // value as it is.
    if constexpr (std::is_same_v<T, float>)
        return floatForJson(v);
    else
        return v;
}

// Every integer and floating type a designer field may have.
template struct FieldCodec<signed char>;
template struct FieldCodec<unsigned char>;
template struct FieldCodec<short>;
template struct FieldCodec<unsigned short>;
template struct FieldCodec<int>;
template struct FieldCodec<unsigned>;
template struct FieldCodec<long>;
template struct FieldCodec<unsigned long>;
template struct FieldCodec<long long>;
template struct FieldCodec<unsigned long long>;
template struct FieldCodec<float>;
template struct FieldCodec<double>;
template struct FieldCodec<long double>;

void FieldCodec<std::string>::read(std::string& v, const Json& j, LoadContext& ctx) {
    if (j.is_string())
        v = j.get<std::string>();
    else
        ctx.expected("a string", j);
}

Json FieldCodec<std::string>::write(const std::string& v) { return v; }

// Names must match exactly, including case, and a number counts only if it is the value of one of
// the entries. A string of digits is compared with the names, never converted. The function
// reports nothing itself: the enumeration codec calls reportEnumMismatch when it gets nullopt.
std::optional<int> enumValue(const Json& j, std::span<const EnumEntry> entries) {
    if (j.is_string()) {
        const std::string& name = j.get_ref<const std::string&>();
        for (const auto& e : entries)
            if (e.name == name) return e.value;
    } else if (auto n = numberAs<int>(j); n && j.is_number_integer()) {
        // The is_number_integer test above keeps out numbers written as floats, so 2.0 does not
        // select the entry with value 2.
        for (const auto& e : entries)
            if (e.value == *n) return e.value;
    }
    return std::nullopt;
}

void reportEnumMismatch(const Json& j, std::span<const EnumEntry> entries,
                        const std::string& typeName, LoadContext& ctx) {
    std::string what = "a " + typeName + " name or number";
    std::vector<std::string_view> names;
    names.reserve(entries.size());
    for (const auto& e : entries)
        names.push_back(e.name);
    std::string hint;
    // Near names are looked for only when the input is a string. A wrong number such as 99
    // therefore gets the whole list if the enumeration has at most 8 names, and no hint at all if
    // it has more.
    if (j.is_string()) hint = NearestNames::didYouMean(j.get_ref<const std::string&>(), names, 4);
    // A short list is worth reading whole; a long one (the 133 values) only where it is near.
    if (hint.empty() && names.size() <= 8) hint = "one of " + NearestNames::listed(names);
    ctx.error("expected " + what + ", got " + LoadContext::describe(j) +
              (hint.empty() ? "" : "; " + hint));
}

namespace {
bool readNumber(const Json& j, const char* key, float& out) {
    auto it = j.find(key);
    // A missing key counts as success and leaves out alone, which is what lets an object give only
    // some of its components.
    if (it == j.end()) return true;
    auto n = numberAs<float>(*it);
    if (!n) return false;
    out = *n;
    return true;
}

// Fills out from an array of exactly count numbers or from an object with the given keys. For an
// object, out must already hold the current values, since absent keys are skipped: {"y": 2} on (5,
// 7) gives (5, 2). A failure part way leaves the earlier components overwritten, so callers pass a
// local copy and assign the field only on true.
bool readComponents(const Json& j, float* out, std::size_t count, const char* const* keys) {
    if (j.is_array()) {
        if (j.size() != count) return false;
        for (std::size_t i = 0; i < count; ++i) {
            auto n = numberAs<float>(j[i]);
            if (!n) return false;
            out[i] = *n;
        }
        return true;
    }
    if (j.is_object()) {
        for (std::size_t i = 0; i < count; ++i)
            if (!readNumber(j, keys[i], out[i])) return false;
        return true;
    }
    return false;
}

// Returns 0 to 15 for a digit in either case, and -1 for any other character, which the colour
// reader takes as a malformed string.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

void FieldCodec<Vector2>::read(Vector2& v, const Json& j, LoadContext& ctx) {
    static const char* const keys[] = {"x", "y"};
    float c[2] = {v.x, v.y};
    if (!readComponents(j, c, 2, keys)) return ctx.expected("[x, y] or {\"x\", \"y\"}", j);
    v = {c[0], c[1]};
}

Json FieldCodec<Vector2>::write(const Vector2& v) {
    return Json{{"x", floatForJson(v.x)}, {"y", floatForJson(v.y)}};
}

void FieldCodec<Vector3>::read(Vector3& v, const Json& j, LoadContext& ctx) {
    static const char* const keys[] = {"x", "y", "z"};
    float c[3] = {v.x, v.y, v.z};
    // This has to come before readComponents, which refuses an array whose size is not 3. With z
    // at 9, [3, 4] gives (3, 4, 9). Both numbers are checked before v is touched.
    if (j.is_array() && j.size() == 2) { // [x, y] keeps z
        auto x = numberAs<float>(j[0]), y = numberAs<float>(j[1]);
        if (!x || !y) return ctx.expected("[x, y, z]", j);
        v = {*x, *y, v.z};
        return;
    }
    if (!readComponents(j, c, 3, keys)) return ctx.expected("[x, y, z] or {\"x\", \"y\", \"z\"}", j);
    v = {c[0], c[1], c[2]};
}

Json FieldCodec<Vector3>::write(const Vector3& v) {
    return Json{{"x", floatForJson(v.x)}, {"y", floatForJson(v.y)}, {"z", floatForJson(v.z)}};
}

void FieldCodec<Color>::read(Color& v, const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts at 1 so that the six-digit form is opaque.
            float ch[4] = {1, 1, 1, 1};
            bool ok = true;
            // i steps over digit pairs and i / 2 is the channel. With 7 characters i takes 0, 2
            // and 4 and the last digit read is s[6]; with 9 it also takes 6 and reads up to s[8].
            // "#FF8000" gives 1, 128 / 255 (about 0.502), 0 and alpha 1.
            for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
                if (hi < 0 || lo < 0) ok = false;
                else ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                v = {ch[0], ch[1], ch[2], ch[3]};
                return;
            }
        }
        return ctx.expected("a colour \"#RRGGBB\" or \"#RRGGBBAA\"", j);
    }
    if (j.is_array() && j.size() == 3) {
        static const char* const keys3[] = {"r", "g", "b"};
        // No starting values are needed: j is known to be an array of three, so readComponents
        // either fills every element or fails.
        float c[3];
        if (!readComponents(j, c, 3, keys3)) return ctx.expected("[r, g, b, a]", j);
        // Three numbers set alpha to 1, whereas an object without "a" keeps the alpha the colour
        // had.
        v = {c[0], c[1], c[2], 1.0f};
        return;
    }
    static const char* const keys[] = {"r", "g", "b", "a"};
    float c[4] = {v.r, v.g, v.b, v.a};
    if (!readComponents(j, c, 4, keys)) return ctx.expected("a colour \"#RRGGBB\" or [r, g, b, a]", j);
    v = {c[0], c[1], c[2], c[3]};
}

Json FieldCodec<Color>::write(const Color& v) {
    return Json{{"r", floatForJson(v.r)},
                {"g", floatForJson(v.g)},
                {"b", floatForJson(v.b)},
                {"a", floatForJson(v.a)}};
}

void FieldCodec<Sprite>::read(Sprite& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v = {};
        return;
    }
    if (!j.is_string()) return ctx.expected("a sprite path such as \"art/items/medkit.png\"", j);
    // The path is stored before the file is looked at, so a field with a missing or faulty image
    // still holds the path as written. The checks need the world's asset database and are skipped
    // without a world; an empty path is accepted unchecked.
    v.path = j.get<std::string>();
    if (v.path.empty() || !ctx.world()) return;
    const AssetDatabase& assets = ctx.world()->assets();
    // A missing sprite file is only a warning, but a file that exists and has an image problem is
    // an error. Videos and fonts report an error in both cases.
    if (!assets.fileExists(v.path)) ctx.warning("sprite file '" + v.path + "' does not exist");
    else if (const std::string& problem = assets.imageProblem(v.path); !problem.empty())
        ctx.error("sprite file '" + v.path + "' " + problem);
}

void FieldCodec<VideoClip>::read(VideoClip& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v = {};
        return;
    }
    if (!j.is_string()) return ctx.expected("a video path such as \"video/intro.mp4\"", j);
    v.path = j.get<std::string>();
    if (v.path.empty() || !ctx.world()) return;
    // The player reports the same fault when it plays; the designer learns of it at load.
    const AssetDatabase& assets = ctx.world()->assets();
    if (!assets.fileExists(v.path)) ctx.error("video file '" + v.path + "' does not exist");
    else if (const std::string& problem = assets.videoProblem(v.path); !problem.empty())
        ctx.error("video file '" + v.path + "' " + problem);
}

void FieldCodec<AudioClip>::read(AudioClip& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v = {};
        return;
    }
    if (!j.is_string()) return ctx.expected("an audio file path such as \"audio/sfx/swipe.wav\"", j);
    v.path = j.get<std::string>();
    if (v.path.empty() || !ctx.world()) return;
    // A sound that cannot play is left out and the game runs on, so this is a warning.
    const AudioInfo& info = ctx.world()->assets().audioInfo(v.path);
    if (!info.playable()) ctx.warning("audio file '" + v.path + "' " + info.problem);
}

void FieldCodec<Font>::read(Font& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v = {};
        return;
    }
    if (!j.is_string()) return ctx.expected("a font path such as \"fonts/Lato-Regular.ttf\"", j);
    v.path = j.get<std::string>();
    if (v.path.empty() || !ctx.world()) return;
    // The window would fall back to its default font; the designer is told where the font went wrong.
    const AssetDatabase& assets = ctx.world()->assets();
    if (!assets.fileExists(v.path)) ctx.error("font file '" + v.path + "' does not exist");
    else if (const std::string& problem = assets.fontProblem(v.path); !problem.empty())
        ctx.error("font file '" + v.path + "' " + problem);
}

void FieldCodec<Handle<GameObject>>::read(Handle<GameObject>& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_string()) return ctx.expected("an object path such as \"/Canvas/Card\"", j);
    std::string path = j.get<std::string>();
    // The lookup waits because the object may be built later than the one that refers to it. The
    // fixup holds a reference to v, so the field must stay at its address until then; the list
    // codec sizes its vector before reading the elements for this reason to hold. The path is
    // copied, so it does not depend on the JSON. If nothing is found, the handle is cleared after
    // the error.
    ctx.defer([&v, path](LoadContext& c) {
        GameObject* go = c.findObject(path);
        if (!go) c.error("no object at path '" + path + "'");
        v.reset(go);
    });
}

// An unset asset is written as an empty string rather than null; read takes both as no path.
Json FieldCodec<Sprite>::write(const Sprite& v) { return v.path; }

Json FieldCodec<Font>::write(const Font& v) { return v.path; }

Json FieldCodec<VideoClip>::write(const VideoClip& v) { return v.path; }
Json FieldCodec<AudioClip>::write(const AudioClip& v) { return v.path; }

// Writes the path that read looks up again, or null for an empty handle, which read turns back
// into an empty one.
Json FieldCodec<Handle<GameObject>>::write(const Handle<GameObject>& v) {
    return v ? Json(v->path()) : Json(nullptr);
}

// Finds the object first, then the component on it, and returns null after reporting one error at
// the first step that fails. The two callbacks carry the field's type, so this code is compiled
// once instead of for every component type.
Component* resolveComponentReference(const std::string& reference, LoadContext& ctx,
                                     const std::function<Component*(GameObject&)>& pickDefault,
                                     const std::function<bool(Component*)>& accepts) {
    // Views of the reference: every instance resolves its references, texts are built only for messages.
    std::string_view whole = reference;
    // The last '#' separates the type, so object names may contain one if a type follows:
    // "/Room#2/Door#Lock" is the object "/Room#2/Door" and the type "Lock". Without a type,
    // "/Room#2" would be split into "/Room" and "2". A reference that ends in '#' has an empty
    // type and is treated like one with no '#'.
    auto hash = whole.rfind('#');
    std::string_view path = hash == std::string_view::npos ? whole : whole.substr(0, hash);
    std::string_view typeName = hash == std::string_view::npos ? std::string_view() : whole.substr(hash + 1);
    GameObject* go = ctx.findObject(path);
    if (!go) {
        ctx.error("no object at path '" + std::string(path) + "'");
        return nullptr;
    }
    // Checked apart from the component lookup so that a misspelt type gets a message with the
    // nearest type names, rather than one saying that the object lacks the component.
    if (!typeName.empty() && !TypeRegistry::global().find(typeName)) {
        ctx.error("unknown component type '" + std::string(typeName) + "' in reference '" +
                  reference + "'" + TypeRegistry::global().nearestTypes(typeName));
        return nullptr;
    }
    Component* c = typeName.empty() ? pickDefault(*go) : go->getComponent(typeName);
    if (!c) {
        ctx.error("object '" + std::string(path) + "' has no component " +
                  (typeName.empty() ? std::string("of the expected type") : "'" + std::string(typeName) + "'"));
        return nullptr;
    }
    // A type named in the reference may be registered and present on the object and still not be
    // what the field holds, so the component found is tested against the field's type before it is
    // returned.
    if (!accepts(c)) {
        ctx.error("component '" + reference + "' is not of the expected type");
        return nullptr;
    }
    return c;
}

} // namespace holdout::platform
