/*
 * Plain float value types for vectors and colours, with arithmetic that returns new values and
 * leaves the operands unchanged.
 */
#pragma once
// Small value types shared by the runtime, the renderers and the game.

#include <cmath>

namespace mi {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    // Compares exactly, with no tolerance, so two results that differ only by rounding are
    // unequal.
    friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec2 xy() const { return {x, y}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color l, Color r) { return l.r == r.r && l.g == r.g && l.b == r.b && l.a == r.a; }
    // Maps channels of 0 to 255 onto 0 to 1, so 51 becomes 0.2 and an omitted alpha is opaque.
    // Values outside that range are not clamped.
    static Color Rgba(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

// Multiply degrees by this to get radians: 90 gives about 1.5708.
inline constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

}  // namespace mi
