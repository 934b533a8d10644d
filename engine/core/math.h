// Small value types shared by the whole engine: 2D vectors, rectangles, colours.
// Positions are doubles so that half-cell offsets (42.5 px) stay exact.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

struct Vec2 {
    double x = 0.0;
    double y = 0.0;

    constexpr Vec2() = default;
    constexpr Vec2(double x_, double y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(double s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(double s) const { return {x / s, y / s}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(double s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    double length() const { return std::hypot(x, y); }
    double length_squared() const { return x * x + y * y; }
    double dot(Vec2 o) const { return x * o.x + y * o.y; }
    // Signed: (1, 0) cross (0, 1) is 1, and swapping the operands flips the sign.
    double cross(Vec2 o) const { return x * o.y - y * o.x; }
    double distance_to(Vec2 o) const { return (o - *this).length(); }
    Vec2 normalized() const {
        double l = length();
        // A zero vector stays zero instead of being divided by zero.
        return l > 0.0 ? Vec2{x / l, y / l} : Vec2{};
    }
    // With y pointing down, a positive angle turns clockwise on screen: (1, 0) rotated by pi/2
    // becomes about (0, 1).
    Vec2 rotated(double radians) const {
        double c = std::cos(radians), s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
    // Tests each axis on its own, and a difference of exactly eps still counts as equal.
    bool is_equal_approx(Vec2 o, double eps = 1e-6) const {
        return std::abs(x - o.x) <= eps && std::abs(y - o.y) <= eps;
    }
};

// t is not clamped, so values beyond 1 run past b: lerp(10, 20, 1.5) in the overload below gives
// 25.
inline constexpr Vec2 lerp(Vec2 a, Vec2 b, double t) { return a + (b - a) * t; }
inline constexpr double lerp(double a, double b, double t) { return a + (b - a) * t; }

// Integer cell coordinates on a tile map.
struct Cell {
    int x = 0;
    int y = 0;
    constexpr Cell() = default;
    constexpr Cell(int x_, int y_) : x(x_), y(y_) {}
    constexpr Cell operator+(Cell o) const { return {x + o.x, y + o.y}; }
    constexpr Cell operator-(Cell o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const Cell&) const = default;
    // Orders by x first, then by y.
    constexpr auto operator<=>(const Cell&) const = default;
};

struct Rect2 {
    Vec2 position;  // top-left
    Vec2 size;

    constexpr Rect2() = default;
    constexpr Rect2(Vec2 p, Vec2 s) : position(p), size(s) {}
    constexpr Rect2(double x, double y, double w, double h) : position(x, y), size(w, h) {}

    constexpr Vec2 end() const { return position + size; }
    constexpr Vec2 center() const { return position + size * 0.5; }
    // The left and top edges are inside, the right and bottom ones are not, so a point on the seam
    // between two adjoining rectangles belongs to just one. Rect2(0, 0, 10, 10) holds (0, 0) but
    // not (10, 5).
    constexpr bool has_point(Vec2 p) const {
        return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x &&
               p.y < position.y + size.y;
    }
    // The comparisons are strict, so rectangles that merely share an edge do not intersect:
    // Rect2(0, 0, 10, 10) and Rect2(10, 0, 5, 5) fail at 10 < 10.
    constexpr bool intersects(const Rect2& o) const {
        return position.x < o.position.x + o.size.x && o.position.x < position.x + size.x &&
               position.y < o.position.y + o.size.y && o.position.y < position.y + size.y;
    }
    constexpr bool operator==(const Rect2&) const = default;
};

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // The default colour, opaque white, is the neutral factor, so an unset tint leaves the other
    // operand unchanged.
    constexpr Color operator*(const Color& o) const {
        return {r * o.r, g * o.g, b * o.b, a * o.a};
    }
    constexpr bool operator==(const Color&) const = default;

    // Channels are not clamped: 255 maps to 1.0 and 300 to about 1.18.
    static constexpr Color rgb8(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#rrggbb" or "#aarrggbb" (alpha first, as the game's tables write it).
    // Returns false and leaves out untouched on malformed text.
    static bool from_hex(const std::string& text, Color& out);
};

// Alpha is blended like the other channels, and t outside 0 to 1 extrapolates.
inline Color lerp(const Color& a, const Color& b, double t) {
    auto f = [t](float x, float y) { return static_cast<float>(x + (y - x) * t); };
    return {f(a.r, b.r), f(a.g, b.g), f(a.b, b.b), f(a.a, b.a)};
}

}  // namespace engine
