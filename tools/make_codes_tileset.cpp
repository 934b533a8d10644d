// make_codes_tileset: writes the "codes" tileset that level maps paint their
// cell codes with: codes.png (one diamond per code, its number drawn on it) and
// codes.tsj (the Tiled tileset naming that picture). Run by hand when the
// number of codes changes; both files are committed under data/tilesets/.
//
//   make_codes_tileset [--count N] [--columns C] OUT_DIR
//
// Headless: draws into an SDL surface and saves it with SDL_image; no window,
// no font (digits are seven-segment polygons).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/tiled/tiled_map.h"

namespace {

constexpr int cell_w = engine::tiled_cell_width_px;
constexpr int cell_h = engine::tiled_cell_height_px;
constexpr int samples = 4;  // per axis, for smooth edges

struct Rgb {
    double r, g, b;
};

struct Pt {
    double x, y;
};
using Polygon = std::vector<Pt>;  // convex, either winding

bool inside(const Polygon& poly, Pt p) {
    bool pos = false, neg = false;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Pt a = poly[i], b = poly[(i + 1) % poly.size()];
        const double c = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (c > 0) pos = true;
        if (c < 0) neg = true;
    }
    return !(pos && neg);
}

// Neighbouring codes get clearly different hues (a golden angle apart); light
// enough that dark digits read on every one.
Rgb code_colour(int code) {
    const double h = std::fmod(code * 0.618033988749895, 1.0) * 6.0;
    const double s = 0.45, v = 0.95;
    const int i = static_cast<int>(h) % 6;
    const double f = h - std::floor(h);
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

// Seven-segment digit in a box at (x0, y0), segments a..g as bits 0..6.
std::vector<Polygon> digit_polygons(int digit, double x0, double y0, double w, double h, double t) {
    static constexpr std::array<int, 10> masks = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                  0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    auto horizontal = [t](double x1, double x2, double y) {
        return Polygon{{x1, y}, {x1 + t, y - t}, {x2 - t, y - t},
                       {x2, y}, {x2 - t, y + t}, {x1 + t, y + t}};
    };
    auto vertical = [t](double x, double y1, double y2) {
        return Polygon{{x, y1}, {x + t, y1 + t}, {x + t, y2 - t},
                       {x, y2}, {x - t, y2 - t}, {x - t, y1 + t}};
    };
    const double l = x0 + t, r = x0 + w - t, top = y0 + t, mid = y0 + h / 2, bot = y0 + h - t;
    const std::array<Polygon, 7> seg = {
        horizontal(l, r, top), vertical(r, top, mid), vertical(r, mid, bot), horizontal(l, r, bot),
        vertical(l, mid, bot), vertical(l, top, mid), horizontal(l, r, mid)};
    std::vector<Polygon> out;
    for (int s = 0; s < 7; ++s)
        if (masks[static_cast<std::size_t>(digit)] & (1 << s))
            out.push_back(seg[static_cast<std::size_t>(s)]);
    return out;
}

void draw_tile(SDL_Surface* surface, int code, int ox, int oy) {
    const Rgb fill = code_colour(code);
    const Rgb edge{fill.r * 0.55, fill.g * 0.55, fill.b * 0.55};
    const Rgb ink{0.12, 0.12, 0.14};
    const double cx = cell_w / 2.0, cy = cell_h / 2.0;
    constexpr double edge_px = 3.0;

    const std::string text = std::to_string(code);
    constexpr double dw = 19, dh = 34, dt = 3, gap = 6;
    const double total_w = text.size() * dw + (text.size() - 1) * gap;
    std::vector<Polygon> ink_polys;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto polys = digit_polygons(text[i] - '0', cx - total_w / 2 + i * (dw + gap), cy - dh / 2,
                                    dw, dh, dt);
        ink_polys.insert(ink_polys.end(), polys.begin(), polys.end());
    }

    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    const int pitch = surface->pitch / 4;
    for (int y = 0; y < cell_h; ++y) {
        for (int x = 0; x < cell_w; ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const Pt p{x + (sx + 0.5) / samples, y + (sy + 0.5) / samples};
                    // Diamond: |dx| / cx + |dy| / cy <= 1; its edge band is measured in
                    // vertical pixels so it looks even on the flat diamond.
                    const double d = std::abs(p.x - cx) / cx + std::abs(p.y - cy) / cy;
                    if (d > 1.0) continue;
                    Rgb c = (1.0 - d) * cy < edge_px ? edge : fill;
                    for (const auto& poly : ink_polys)
                        if (inside(poly, p)) c = ink;
                    r += c.r, g += c.g, b += c.b, a += 1;
                }
            }
            const double n = samples * samples;
            // Straight alpha: colour averaged over the covered samples only.
            auto channel = [a](double v) {
                return static_cast<uint8_t>(std::lround(a > 0 ? v / a * 255 : 0));
            };
            pixels[(oy + y) * pitch + (ox + x)] =
                SDL_MapRGBA(surface->format, channel(r), channel(g), channel(b),
                            static_cast<uint8_t>(std::lround(a / n * 255)));
        }
    }
}

int usage() {
    std::fprintf(stderr, "usage: make_codes_tileset [--count N] [--columns C] OUT_DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int count = 100, columns = 10;
    std::string out_dir;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--count" || a == "--columns") && i + 1 < argc) {
            const int v = std::atoi(argv[++i]);
            if (v < 1 || v > 1000) return usage();
            (a == "--count" ? count : columns) = v;
        } else if (!a.empty() && a[0] != '-' && out_dir.empty()) {
            out_dir = a;
        } else {
            return usage();
        }
    }
    if (out_dir.empty()) return usage();
    columns = std::min(columns, count);
    const int rows = (count + columns - 1) / columns;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, columns * cell_w, rows * cell_h, 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        std::fprintf(stderr, "make_codes_tileset: cannot make a surface: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
    for (int code = 0; code < count; ++code)
        draw_tile(surface, code, (code % columns) * cell_w, (code / columns) * cell_h);

    std::error_code ec;
    std::filesystem::create_directories(out_dir, ec);
    const std::string png = (std::filesystem::path(out_dir) / "codes.png").string();
    const std::string tsj = (std::filesystem::path(out_dir) / "codes.tsj").string();
    if (IMG_SavePNG(surface, png.c_str()) != 0) {
        std::fprintf(stderr, "make_codes_tileset: %s: %s\n", png.c_str(), IMG_GetError());
        SDL_FreeSurface(surface);
        return 1;
    }
    SDL_FreeSurface(surface);

    // Field order and values as Tiled 1.8 writes a tileset, so saving it from
    // Tiled changes nothing.
    nlohmann::ordered_json j;
    j["columns"] = columns;
    j["image"] = "codes.png";
    j["imageheight"] = rows * cell_h;
    j["imagewidth"] = columns * cell_w;
    j["margin"] = 0;
    j["name"] = std::string(engine::tiled_codes_tileset);
    j["spacing"] = 0;
    j["tilecount"] = count;
    j["tiledversion"] = "1.8.2";
    j["tileheight"] = cell_h;
    j["tilewidth"] = cell_w;
    j["type"] = "tileset";
    j["version"] = "1.8";
    std::ofstream out(tsj, std::ios::binary);
    out << j.dump(1) << "\n";
    if (!out.flush()) {
        std::fprintf(stderr, "make_codes_tileset: %s: cannot write\n", tsj.c_str());
        return 1;
    }
    std::printf("make_codes_tileset: wrote %s and %s (%d codes)\n", png.c_str(), tsj.c_str(),
                count);
    return 0;
}
