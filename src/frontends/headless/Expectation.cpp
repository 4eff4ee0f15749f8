// Expectation tests: the value reading, the field walk and the comparisons.
#include "frontends/headless/Expectation.hpp"

#include <algorithm>
#include <cmath>

#include "platform/text/NumberFormat.hpp"

namespace holdout::headless {

using platform::Json;

namespace {

// The tolerance is absolute up to magnitude 1 and grows with the larger value beyond it: near 1000
// two numbers may differ by about 0.001 and still be equal.
bool sameNumber(double a, double b) {
    // Fields are floats: 0.1 written in a plan and 0.1f read back differ past float precision.
    return std::fabs(a - b) <= 1e-6 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// A string gives its bare characters without JSON quotes, and other values their compact JSON, so
// both sides can be compared as text.
std::string text(const Json& value) {
    return value.is_string() ? value.get<std::string>() : platform::compactJson(value);
}

bool equal(const Json& actual, const Json& expected) {
    if (actual.is_number() && expected.is_number())
        return sameNumber(actual.get<double>(), expected.get<double>());
    // Bare text in a plan matches a string field, and a string matches text of any value.
    if (actual.is_string() || expected.is_string()) return text(actual) == text(expected);
    // What is left here (arrays, objects, booleans, null) uses the JSON type's own equality, so
    // numbers nested in an array do not get the tolerance of sameNumber.
    return actual == expected;
}

bool contains(const Json& actual, const Json& expected) {
    if (actual.is_string())
        return actual.get<std::string>().find(text(expected)) != std::string::npos;
    if (actual.is_array())
        return std::any_of(actual.begin(), actual.end(),
                           [&](const Json& e) { return equal(e, expected); });
    // An object is searched by key, not by the values it holds.
    if (actual.is_object()) return actual.contains(text(expected));
    return false;
}

} // namespace

// JSON is tried first: 5 becomes a number, "5" in quotes a string, and a bare word that does not
// parse is kept as a string.
Json Expectation::valueOf(const std::string& written) {
    if (auto parsed = platform::parseJson(written)) return *parsed;
    return Json(written);
}

// Takes one dot-separated part per round: "groupCards.0" first finds the key groupCards, then
// element 0. An empty path gives `fields` itself. The result points into `fields`, so it is valid
// only as long as that value lives unchanged.
const Json* Expectation::field(const Json& fields, std::string_view path) {
    const Json* at = &fields;
    while (!path.empty()) {
        auto dot = path.find('.');
        std::string part(path.substr(0, dot));
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
        if (at->is_object()) {
            auto it = at->find(part);
            if (it == at->end()) return nullptr;
            at = &*it;
        } else if (at->is_array()) {
            auto index = platform::NumberFormat::tryParseInt(part);
            if (!index || *index < 0 || static_cast<std::size_t>(*index) >= at->size())
                return nullptr;
            at = &(*at)[static_cast<std::size_t>(*index)];
        } else {
            // A plain value has nothing inside, so a path that goes on past it names no field.
            return nullptr;
        }
    }
    return at;
}

bool Expectation::holds(const Json& actual, std::string_view op, const std::string& written,
                        std::string& why) {
    const Json expected = valueOf(written);
    bool ok = false;
    if (op == "==") {
        ok = equal(actual, expected);
    } else if (op == "!=") {
        ok = !equal(actual, expected);
    } else if (op == "contains") {
        ok = contains(actual, expected);
    } else if (op == "<" || op == "<=" || op == ">" || op == ">=") {
        // Only a comparison that cannot be made sets `why`; one that is simply false leaves it
        // untouched, which lets the caller tell the two apart.
        if (!actual.is_number() || !expected.is_number()) {
            why = std::string("'") + std::string(op) + "' compares numbers; " +
                  (actual.is_number() ? "the expected value" : "the value") + " is not a number";
            return false;
        }
        // Near-equal numbers count as equal in all four orderings: 0.1f read back is slightly
        // above 0.1, yet > fails and both >= and <= hold.
        const double a = actual.get<double>(), e = expected.get<double>();
        if (op == "<")
            ok = a < e && !sameNumber(a, e);
        else if (op == "<=")
            ok = a < e || sameNumber(a, e);
        else if (op == ">")
            ok = a > e && !sameNumber(a, e);
        else
            ok = a > e || sameNumber(a, e);
    } else {
        why = "unknown comparison '" + std::string(op) + "'";
        return false;
    }
    return ok;
}

} // namespace holdout::headless
