// Text: the game's font through SDL2_ttf. Measures lines and renders them to
// white surfaces that canvases tint and keep as textures.
//
// What a caller must know:
// - One library serves the process (FontLibrary::shared()); the platform sets
//   the --font setting on it at start-up.
// - The font is the setting, else fontconfig's Chinese font (WenQuanYi Micro Hei
//   preferred), else Debian's wqy-microhei path. When none opens, this is logged
//   once, measures are estimated and canvases draw a box per character.
// - Text may hold "\n"; lines are `line_height` apart. Sizes are pixels.
#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/io/mapping.h"
#include "engine/render/canvas.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// A font file and the face in it (font collections such as Noto CJK's .ttc
// hold one face per language; index 0 of Noto's is Japanese).
struct FontFace {
    std::string file;
    long index = 0;
    bool operator==(const FontFace&) const = default;
};

// A font file's bytes, mapped where the system allows: only the parts that the
// glyphs drawn need are ever read into memory (a Chinese font is megabytes).
class FontBytes {
public:
    // Empty when the file cannot be read or is empty.
    static FontBytes open(const std::string& path);
    const unsigned char* data() const {
        return map_ ? static_cast<const unsigned char*>(map_.data()) : heap_.data();
    }
    std::size_t size() const { return map_ ? map_.length() : heap_.size(); }
    bool empty() const { return size() == 0; }

private:
    Mapping map_;
    std::vector<unsigned char> heap_;  // where the file could not be mapped
};

class FontLibrary {
public:
    static FontLibrary& shared();
    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // An explicit font file (the --font setting); empty means look it up again.
    void set_font_path(std::string path);
    // Starts finding and reading the font file on a worker, so that it is in
    // memory by the time the first text is measured; that call waits for it.
    // Does nothing once the font has been looked up.
    void prefetch();
    // A line the first frame will draw, with its style.
    struct Line {
        std::string text;
        TextStyle style;
    };
    // As prefetch(), and the worker then renders these lines (with their outline
    // rings) as render_line would, on fonts of its own that it closes before it
    // ends; render_line hands each over once instead of rendering it again.
    // It measures each line, its characters and the line-height probe in its
    // style as line_width would; a line without text opens its style's font
    // and measures the probe only.
    void prefetch(std::vector<Line> lines);
    // Off: only the setting is tried (tests of the no-font path).
    void set_system_fallback(bool on) {
        close();
        system_fallback_ = on;
    }
    // The file in use, empty when no font could be opened.
    const std::string& font_path();
    bool available();

    Vec2 measure(std::string_view utf8, const TextStyle& style);
    double line_height(const TextStyle& style);
    double line_width(std::string_view line, const TextStyle& style);

    // One line, white with its coverage in alpha; null without a font or for an
    // empty line. outline=true gives the outline ring of style.outline_px, which
    // is outline_px larger on every side. The caller frees the surface.
    SDL_Surface* render_line(std::string_view line, const TextStyle& style, bool outline);

    // Closes the fonts (the next call opens them again).
    void close();

private:
    // The files to try, in order, and the bytes of the first that could be read.
    struct Found {
        std::vector<FontFace> candidates;
        std::size_t read = 0;  // == candidates.size() when none could be read
        bool fontconfig_asked = false;
        FontBytes bytes;
        std::vector<std::pair<std::string, SDL_Surface*>> rendered;  // by line_key()
        // The worker's fonts stay open, with the glyphs it loaded, for font() to
        // take: opening a size and loading its first glyphs again costs about
        // half a millisecond each. They hold SDL_ttf started once more.
        std::map<uint64_t, TTF_Font*> opened;
        std::vector<std::pair<std::string, double>> widths;  // by width_key()
        bool ttf_held = false;
    };
    static void drop(Found& found);
    static Found find(std::string setting, bool system_fallback);
    static void render_ahead(Found& found, const std::vector<Line>& lines);
    static std::string line_key(std::string_view line, const TextStyle& style, int outline_px);
    static std::string width_key(std::string_view line, const TextStyle& style);
    void drop_rendered();
    void drop_prefetch();
    bool load();
    bool take(const FontFace& face, FontBytes bytes);
    TTF_Font* font(const TextStyle& style, int outline_px);

    bool tried_ = false;
    bool ttf_started_ = false;
    bool system_fallback_ = true;
    std::string setting_;
    std::string path_;
    long face_index_ = 0;
    FontBytes data_;  // the font file; fonts read from it
    std::future<Found> prefetched_;
    std::vector<std::pair<std::string, SDL_Surface*>> rendered_;  // not handed over yet
    std::map<uint64_t, TTF_Font*> fonts_;
    std::unordered_map<std::string, double> width_cache_;
};

// fontconfig's best Chinese font face; file empty without fontconfig or such a font.
FontFace find_system_cjk_font();
// The pick from the lines of `fc-list ':lang=zh' file family style index`.
FontFace pick_cjk_font(std::string_view fc_list);
// Debian's fonts-wqy-microhei file.
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// What a label measures for the height of its lines.
inline constexpr const char* kLineHeightProbe = "Ay";

std::vector<std::string_view> split_lines(std::string_view text);
// Code points of UTF-8 text; malformed bytes come out as U+FFFD.
std::vector<char32_t> decode_utf8(std::string_view text);
// Boxes standing in for the characters of one line when no font exists, from
// the line's top-left; the same metrics as the estimated measure.
std::vector<Rect2> fallback_glyph_boxes(std::string_view line, const TextStyle& style);
// The size text would have with those estimated metrics.
Vec2 estimated_text_size(std::string_view text, const TextStyle& style);

}  // namespace engine
