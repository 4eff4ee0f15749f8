// Fill shapes. A sector is a fan about its centre whose rim runs along the square's edges; the
// fan takes a point at every square corner inside the sweep, so each triangle's outer side lies
// on one edge and the shape is exact with no circle approximation.
#include "frontends/sdl/FillShape.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace holdout::sdl {

using platform::FillMethod;
using platform::Vector2;

namespace {

constexpr float degreesToRadians = std::numbers::pi_v<float> / 180.0f;

struct Sweep {
    Vector2 centre;
    float firstDegrees; // the counter-clockwise start; the sweep runs to firstDegrees + span
    float span;
};

// Radial fills per origin: the pivot of the sweep and its range (degrees counter-clockwise
// from +x). A clockwise fill starts at the far end of the range.
Sweep radialSweep(FillMethod method, int origin) {
    origin = ((origin % 4) + 4) % 4;
    switch (method) {
    case FillMethod::Radial90: {
        static constexpr Sweep s[] = {{{0, 0}, 0, 90}, {{0, 1}, -90, 90}, {{1, 1}, 180, 90}, {{1, 0}, 90, 90}};
        return s[origin];
    }
    case FillMethod::Radial180: {
        static constexpr Sweep s[] = {
            {{0.5f, 0}, 0, 180}, {{0, 0.5f}, -90, 180}, {{0.5f, 1}, 180, 180}, {{1, 0.5f}, 90, 180}};
        return s[origin];
    }
    default: {
        static constexpr Sweep s[] = {
            {{0.5f, 0.5f}, -90, 360}, {{0.5f, 0.5f}, 0, 360}, {{0.5f, 0.5f}, 90, 360}, {{0.5f, 0.5f}, 180, 360}};
        return s[origin];
    }
    }
}

} // namespace

std::vector<Vector2> FillShape::square() { return {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}}; }

std::vector<Vector2> FillShape::triangles(FillMethod method, int origin, bool clockwise, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return {};
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical)
        return bar(method == FillMethod::Horizontal, origin, amount);
    Sweep s = radialSweep(method, origin);
    float swept = s.span * amount;
    if (clockwise) return sector(s.centre, s.firstDegrees + s.span - swept, s.firstDegrees + s.span);
    return sector(s.centre, s.firstDegrees, s.firstDegrees + swept);
}

// --- shapes ---------------------------------------------------------------------------------

std::vector<Vector2> FillShape::bar(bool horizontal, int origin, float amount) {
    float from = origin == 1 ? 1.0f - amount : 0.0f, to = origin == 1 ? 1.0f : amount;
    if (horizontal) return {{from, 0}, {to, 0}, {to, 1}, {from, 0}, {to, 1}, {from, 1}};
    return {{0, from}, {1, from}, {1, to}, {0, from}, {1, to}, {0, to}};
}

std::vector<Vector2> FillShape::sector(Vector2 centre, float fromDegrees, float toDegrees) {
    // Rim angles: both ends and every corner seen from the centre strictly between them.
    std::vector<float> angles{fromDegrees};
    for (Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
        Vector2 v = corner - centre;
        if (v.length() < 1e-6f) continue; // the centre itself is a corner (radial 90)
        float at = std::atan2(v.y, v.x) / degreesToRadians;
        // The same direction appears once per turn; take each turn that falls inside.
        at += 360.0f * std::ceil((fromDegrees - at) / 360.0f);
        for (; at < toDegrees; at += 360.0f)
            if (at > fromDegrees) angles.push_back(at);
    }
    angles.push_back(toDegrees);
    std::sort(angles.begin(), angles.end());
    std::vector<Vector2> out;
    for (std::size_t i = 1; i < angles.size(); ++i) {
        if (angles[i] - angles[i - 1] < 1e-4f) continue;
        out.push_back(centre);
        out.push_back(exitPoint(centre, angles[i - 1]));
        out.push_back(exitPoint(centre, angles[i]));
    }
    return out;
}

Vector2 FillShape::exitPoint(Vector2 centre, float degrees) {
    float dx = std::cos(degrees * degreesToRadians), dy = std::sin(degrees * degreesToRadians);
    // The nearest wall ahead on each axis; a direction along an axis never meets the other's.
    // The tolerance matters for a centre on an edge: sin(360 degrees) is not quite 0 in floats,
    // and a ray along the edge would otherwise leave through it at once.
    constexpr float alongAxis = 1e-5f;
    float t = std::numeric_limits<float>::infinity();
    if (dx > alongAxis) t = std::min(t, (1.0f - centre.x) / dx);
    if (dx < -alongAxis) t = std::min(t, -centre.x / dx);
    if (dy > alongAxis) t = std::min(t, (1.0f - centre.y) / dy);
    if (dy < -alongAxis) t = std::min(t, -centre.y / dy);
    Vector2 p{centre.x + dx * t, centre.y + dy * t};
    return {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)};
}

} // namespace holdout::sdl
