/*
 * Supplies small value types with arithmetic for positions, tints, areas and transforms. Operators
 * return new values, except += and -=, which change their left side. Equality is exact, with no
 * tolerance for rounding in the float types. Nodes turn their position, angles and scale into a
 * Mat4 with TRS and chain those matrices by multiplication.
 */
#pragma once
// Small value types of the engine: vectors, colours, rectangles and a 4x4 transform.
#include <algorithm>
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
// Multiply degrees by this to get radians: 90 becomes about 1.5708.
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Skips the square root, which is enough for comparing distances: (3, 4) gives 25, so test it
  // against a radius squared.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed where a Vec3 is taken: Vec3 + Vec2 compiles, Vec2 + Vec3
  // does not.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    // Clamping t keeps the result between a and b: from 0 to 10, t = 1.5 gives 10, where
    // LerpUnclamped gives 15.
    t = std::clamp(t, 0.f, 1.f);
    return a + (b - a) * t;
  }
  static Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

// Colour with components in 0..1, as the UI works in.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  // Tints channel by channel, alpha included: white leaves a colour as it is, clear turns it to
  // all zeros.
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static Color Lerp(Color x, Color y, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const Rect&) const = default;
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  // Half-open on both axes: with x = 0 and width = 10, 0 is inside and 10 is not, so neighbours
  // sharing an edge do not both claim a point on it. A zero or negative size contains nothing.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

struct IntVec2 {
  int x = 0, y = 0;
  constexpr IntVec2() = default;
  constexpr IntVec2(int x_, int y_) : x(x_), y(y_) {}
  constexpr IntVec2 operator+(IntVec2 o) const { return {x + o.x, y + o.y}; }
  constexpr IntVec2 operator-(IntVec2 o) const { return {x - o.x, y - o.y}; }
  constexpr bool operator==(const IntVec2&) const = default;
};

// Column-major 4x4 affine transform.
struct Mat4 {
  // Element (row, column) sits at m[column * 4 + row], so the translation is at 12, 13 and 14. The
  // default is the identity, which Identity() relies on.
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 Identity() { return {}; }
  // Translation * rotation * scale; the rotation applies Z, then X, then Y, as the
  // component-engine convention for Euler angles does.
  static Mat4 TRS(Vec3 t, Vec3 eulerDegrees, Vec3 s);
  Mat4 operator*(const Mat4& o) const;
  Vec3 MultiplyPoint(Vec3 p) const;
  Vec3 MultiplyVector(Vec3 v) const;
  Mat4 InverseAffine() const;
  Vec3 translation() const { return {m[12], m[13], m[14]}; }
};

}  // namespace engine
