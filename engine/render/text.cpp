/*
 * Finds a usable font file, keeps its bytes, and measures and renders single lines from fonts
 * opened on those bytes. Most public calls go through load(), which runs the lookup once and
 * remembers the outcome, good or bad, until close(). A prefetch does the search on a worker,
 * optionally with rendering and measuring; load() waits for it and moves its fonts, widths and
 * surfaces into the library. Fonts point into data_, so they have to be closed before those bytes
 * go. Without a font, sizes come from estimates that the box drawing shares.
 */
#include "engine/render/text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

int style_bits(const TextStyle& s) {
    int bits = TTF_STYLE_NORMAL;
    if (s.bold) bits |= TTF_STYLE_BOLD;
    if (s.italic) bits |= TTF_STYLE_ITALIC;
    if (s.underline) bits |= TTF_STYLE_UNDERLINE;
    return bits;
}

// Clamped before it reaches a font or a cache key, so a size of 0 is opened, cached and estimated
// as 4 px, and 1000 as 400.
int size_of(const TextStyle& s) {
    return std::clamp(s.size_px, 4, 400);
}

bool read_file(const std::string& path, FontBytes& out) {
    out = FontBytes::open(path);
    return !out.empty();
}

// Without a mapping: one sized read, not a byte at a time.
std::vector<unsigned char> read_whole(const std::string& path) {
    std::vector<unsigned char> out;
    // Opening at the end makes tellg() the file's length; a failed tellg() gives -1, which the
    // size test below turns into an empty result.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return out;
    const std::streamoff size = in.tellg();
    if (size <= 0) return out;
    out.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size));
    // Cuts the buffer to what arrived, so a short read leaves no zero bytes at the tail.
    out.resize(static_cast<std::size_t>(in.gcount()));
    return out;
}

// Estimated metrics when there is no font: CJK characters are square, the rest half.
double fallback_advance(char32_t c, int size) {
    // Everything from U+1100 up counts as square except the half-width forms U+FF61 to U+FFDC. At
    // 20 px "A" advances 11 and a Chinese character 20; U+FFFD from a decoding error is square
    // too.
    bool wide = c >= 0x1100 && !(c >= 0xFF61 && c <= 0xFFDC);
    return (wide ? 1.0 : 0.55) * size;
}

}  // namespace

FontBytes FontBytes::open(const std::string& path) {
    FontBytes out;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return out;
    struct stat st {};
    // Only a file with bytes: a folder opens too, and its "size" is no length to
    // read (reading one asked for exabytes and threw).
    const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
    if (regular) out.map_ = Mapping::of_file(fd, static_cast<std::size_t>(st.st_size));
    ::close(fd);
    // The fallback opens the file again by path, since the descriptor is already closed. If that
    // fails as well, the result is empty, which callers read as "not readable".
    if (regular && !out.map_) out.heap_ = read_whole(path);
    return out;
}

FontLibrary& FontLibrary::shared() {
    static FontLibrary library;
    return library;
}

FontLibrary::~FontLibrary() {
    close();
}

// Frees what a lookup still owns. The fonts close while SDL_ttf is still up and found.bytes, which
// they read from, still exists. Clearing each list and the flag lets a second call do nothing.
void FontLibrary::drop(Found& found) {
    for (auto& [key, surface] : found.rendered) SDL_FreeSurface(surface);
    found.rendered.clear();
    for (auto& [key, f] : found.opened) TTF_CloseFont(f);
    found.opened.clear();
    if (std::exchange(found.ttf_held, false)) TTF_Quit();
}

void FontLibrary::drop_prefetch() {
    if (prefetched_.valid()) {
        // get() blocks until the worker is done, so dropping a prefetch can take as long as the
        // font search and its rendering.
        Found found = prefetched_.get();
        drop(found);
    }
    prefetched_ = {};
}

void FontLibrary::drop_rendered() {
    for (auto& [key, surface] : rendered_) SDL_FreeSurface(surface);
    rendered_.clear();
}

// Returns to the state before any lookup but keeps setting_ and system_fallback_, so the next
// load() searches again by the same rules. The order matters: fonts close before data_ is
// released, because they read from it, and before TTF_Quit().
void FontLibrary::close() {
    drop_prefetch();
    drop_rendered();
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
    width_cache_.clear();
    data_ = {};  // the megabytes go now, not when the next font replaces them
    path_.clear();
    face_index_ = 0;
    if (ttf_started_) TTF_Quit();
    ttf_started_ = false;
    tried_ = false;
}

void FontLibrary::set_font_path(std::string path) {
    // Before any lookup the same setting changes nothing: a prefetch keeps going.
    if (!tried_ && path == setting_) return;
    // Also throws away a prefetch that was started with the former setting; its result would name
    // the wrong font.
    close();
    setting_ = std::move(path);
}

const std::string& FontLibrary::font_path() {
    load();
    return path_;
}

bool FontLibrary::available() {
    return load();
}

void FontLibrary::prefetch() {
    prefetch({});
}

void FontLibrary::prefetch(std::vector<Line> lines) {
    if (tried_ || prefetched_.valid()) return;
    // The worker gets its own copies of the setting and the flag and works on a local Found, so it
    // touches no member of the library while the main thread runs.
    prefetched_ = std::async(std::launch::async, [setting = setting_, fallback = system_fallback_,
                                                  lines = std::move(lines)] {
        Found found = find(setting, fallback);
        if (!lines.empty()) render_ahead(found, lines);
        return found;
    });
}

// The text goes last, after the fixed numeric fields, so no character in it can be mistaken for
// part of the style. "Hi" at 20 px, bold, with a 2 px ring gives "20:1:2|Hi". render_line() must
// build the same key to find a prefetched surface.
std::string FontLibrary::line_key(std::string_view line, const TextStyle& style, int outline_px) {
    return std::to_string(size_of(style)) + ':' + std::to_string(style_bits(style)) + ':' +
           std::to_string(outline_px) + '|' + std::string(line);
}

// Has no outline field because widths are taken from the font without a ring, here and in
// line_width().
std::string FontLibrary::width_key(std::string_view line, const TextStyle& style) {
    return std::to_string(size_of(style)) + ':' + std::to_string(style_bits(style)) + ':' +
           std::string(line);
}

// Runs on the worker before the main thread starts SDL_ttf, so the two never
// use FreeType at once; the fonts are opened exactly as font() opens them.
void FontLibrary::render_ahead(Found& found, const std::vector<Line>& lines) {
    // TTF_Init() counts its calls. The count taken here is kept past the end of this function and
    // given back by load() or drop().
    if (found.read >= found.candidates.size() || TTF_Init() != 0) return;
    std::map<uint64_t, TTF_Font*> fonts;
    auto measure = [&](TTF_Font* f, std::string_view piece, const TextStyle& style) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, std::string(piece).c_str(), &w, &h) != 0) w = 0;
        found.widths.emplace_back(width_key(piece, style), w);
    };
    for (const Line& l : lines) {
        // The body, and the ring when the style has one (as render_line asks).
        const int ring = static_cast<int>(std::lround(l.style.outline_px));
        for (int outline_px : {0, ring}) {
            const int size = size_of(l.style), bits = style_bits(l.style);
            const uint64_t key =
                (uint64_t(size) << 24) | (uint64_t(bits) << 16) | uint64_t(outline_px & 0xffff);
            // A reference into the map: a font opened below is stored for later lines of the same
            // style, while a failed one stays null and is tried again by the next line.
            TTF_Font*& f = fonts[key];
            if (!f) {
                // The font reads from found.bytes without copying them, so those bytes must stay
                // at the same address while it is open, including through the moves into data_.
                SDL_RWops* rw =
                    SDL_RWFromConstMem(found.bytes.data(), static_cast<int>(found.bytes.size()));
                f = rw ? TTF_OpenFontIndexRW(rw, 1, size, found.candidates[found.read].index)
                       : nullptr;
                if (!f) continue;
                TTF_SetFontStyle(f, bits);
                if (outline_px > 0) TTF_SetFontOutline(f, outline_px);
                TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
            }
            if (outline_px == 0) {
                // Wrapping measures each character, then the line.
                const std::string_view text = l.text;
                for (std::size_t i = 0, n = 1; i < text.size(); i += n) {
                    // Extends the piece over UTF-8 continuation bytes (10xxxxxx), so "a中" is
                    // measured as one piece of 1 byte and one of 3.
                    for (n = 1; i + n < text.size() && (text[i + n] & 0xC0) == 0x80;) ++n;
                    measure(f, text.substr(i, n), l.style);
                }
                if (!text.empty()) measure(f, text, l.style);
                measure(f, kLineHeightProbe, l.style);
            }
            if (l.text.empty()) break;
            if (SDL_Surface* s =
                    TTF_RenderUTF8_Blended(f, l.text.c_str(), SDL_Color{255, 255, 255, 255}))
                found.rendered.emplace_back(line_key(l.text, l.style, outline_px), s);
            if (ring <= 0) break;
        }
    }
    // Failed opens are left out; a null handed on would make font() treat that style as impossible
    // instead of trying it itself.
    for (auto& [key, f] : fonts)
        if (f) found.opened.emplace(key, f);
    found.ttf_held = true;
}

// Static and given its arguments by value, so it can run on the worker. Candidates are ordered by
// preference: the setting, then fontconfig's pick if it was asked, then the default path.
FontLibrary::Found FontLibrary::find(std::string setting, bool system_fallback) {
    Found found;
    if (!setting.empty()) found.candidates.push_back({std::move(setting), 0});
    if (system_fallback) {
        // The set-up installs this file and fontconfig ranks it first; asking
        // fc-list starts a process, so it is asked only when the file is missing
        // (or, in load(), turns out to be no font).
        struct stat st {};
        if (::stat(kDefaultFontPath, &st) != 0 || !S_ISREG(st.st_mode)) {
            found.fontconfig_asked = true;
            FontFace system = find_system_cjk_font();
            if (!system.file.empty()) found.candidates.push_back(system);
        }
        found.candidates.push_back({kDefaultFontPath, 0});
    }
    // Stops at the first readable file with its bytes held. With an unreadable setting and the
    // default file present, read ends at 1; if nothing can be read it equals candidates.size().
    for (found.read = 0; found.read < found.candidates.size(); ++found.read)
        if (read_file(found.candidates[found.read].file, found.bytes)) break;
    return found;
}

bool FontLibrary::load() {
    if (tried_) return !data_.empty();
    // Set before the work, so a failed lookup is not repeated for each piece of text; later calls
    // answer from data_, which stays empty on failure.
    tried_ = true;
    // Waits for a running prefetch, or does the same search here when there was none.
    Found found = prefetched_.valid() ? prefetched_.get() : find(setting_, system_fallback_);
    prefetched_ = {};
    rendered_ = std::move(found.rendered);
    ttf_started_ = TTF_Init() == 0;
    // The worker's start is handed over to ours; its fonts go to font() below.
    std::map<uint64_t, TTF_Font*> opened = std::move(found.opened);
    // Leaves exactly one SDL_ttf start to be undone by close(). With the worker's start and ours
    // the count is 2, and one quit brings it to 1; if ours failed, the worker's is adopted
    // instead.
    if (std::exchange(found.ttf_held, false)) {
        if (ttf_started_) {
            TTF_Quit();
        } else {
            ttf_started_ = true;
        }
    }
    if (!ttf_started_) {
        log_once(LogLevel::Error, "font:init",
                 std::string("font: SDL_ttf failed to start (") + TTF_GetError() +
                     "); text is drawn as boxes");
        return false;
    }
    for (std::size_t i = 0; i < found.candidates.size(); ++i) {
        const FontFace& face = found.candidates[i];
        // Those before the one read could not be read; those after are tried
        // only when it is no font.
        FontBytes bytes;
        if (i == found.read) bytes = std::move(found.bytes);
        // Files before found.read already failed in find() and are not read again. The warning is
        // limited to the user's own setting; a missing system file is no surprise.
        if (i < found.read || (i > found.read && !read_file(face.file, bytes))) {
            if (face.file == setting_)
                log_once(
                    LogLevel::Warning, "font:" + face.file,
                    "font: " + face.file + ": cannot be read; looking for a system Chinese font");
            continue;
        }
        const bool taken = take(face, std::move(bytes));
        if (i == found.read) {
            // Opened on these bytes: kept only where the face is the one taken.
            for (auto& [key, f] : opened) {
                if (taken)
                    fonts_.emplace(key, f);
                else
                    TTF_CloseFont(f);
            }
            opened.clear();
            if (taken)
                for (auto& [key, w] : found.widths) width_cache_.emplace(std::move(key), w);
        }
        if (taken) return true;
    }
    for (auto& [key, f] : opened) TTF_CloseFont(f);
    // Reached when the default file existed, so fontconfig was not asked, but no candidate would
    // open. The default path is skipped here because it has just been tried.
    if (system_fallback_ && !found.fontconfig_asked) {
        FontFace system = find_system_cjk_font();
        FontBytes bytes;
        if (!system.file.empty() && system.file != kDefaultFontPath &&
            read_file(system.file, bytes) && take(system, std::move(bytes)))
            return true;
    }
    log_once(LogLevel::Error, "font:none",
             std::string("font: no Chinese font found (install fonts-wqy-microhei or pass "
                         "--font FILE); text is drawn as boxes"));
    return false;
}

// Keeps the face when SDL_ttf can open it; names the file when it cannot.
bool FontLibrary::take(const FontFace& face, FontBytes bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    TTF_Font* probe = rw ? TTF_OpenFontIndexRW(rw, 1, 16, face.index) : nullptr;
    if (!probe) {
        log_once(LogLevel::Warning, "font:" + face.file,
                 "font: " + face.file + ": not a font SDL_ttf can open (" + TTF_GetError() + ")");
        return false;
    }
    TTF_CloseFont(probe);
    data_ = std::move(bytes);
    path_ = face.file;
    face_index_ = face.index;
    return true;
}

TTF_Font* FontLibrary::font(const TextStyle& style, int outline_px) {
    if (!load()) return nullptr;
    int size = size_of(style);
    int bits = style_bits(style);
    // Size from bit 24 up, style bits from 16, ring width in the low 16. This layout has to stay
    // equal to the one in render_ahead(), or prefetched fonts are not found.
    uint64_t key = (uint64_t(size) << 24) | (uint64_t(bits) << 16) | uint64_t(outline_px & 0xffff);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    SDL_RWops* rw = SDL_RWFromConstMem(data_.data(), static_cast<int>(data_.size()));
    TTF_Font* f = rw ? TTF_OpenFontIndexRW(rw, 1, size, face_index_) : nullptr;
    if (f) {
        TTF_SetFontStyle(f, bits);
        if (outline_px > 0) TTF_SetFontOutline(f, outline_px);
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    }
    // A failed open is stored as null too, so the same style is not attempted again until close().
    fonts_[key] = f;
    return f;
}

double FontLibrary::line_height(const TextStyle& style) {
    if (TTF_Font* f = font(style, 0)) return TTF_FontLineSkip(f);
    // The estimate used without a font: at 18 px, 22.5 rounds to 23.
    return std::round(size_of(style) * 1.25);
}

double FontLibrary::line_width(std::string_view line, const TextStyle& style) {
    // An empty line is answered before font() and so does not trigger the font lookup.
    if (line.empty()) return 0.0;
    TTF_Font* f = font(style, 0);
    if (!f) return estimated_text_size(line, style).x;
    std::string key = width_key(line, style);
    auto it = width_cache_.find(key);
    if (it != width_cache_.end()) return it->second;
    int w = 0, h = 0;
    std::string s(line);
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) w = 0;
    // The whole cache is emptied rather than its oldest entries, which costs only measuring again.
    if (width_cache_.size() > 16384) width_cache_.clear();  // typed-out lines make many keys
    width_cache_.emplace(std::move(key), w);
    return w;
}

Vec2 FontLibrary::measure(std::string_view utf8, const TextStyle& style) {
    if (!font(style, 0)) return estimated_text_size(utf8, style);
    auto lines = split_lines(utf8);
    double w = 0.0;
    for (auto line : lines) w = std::max(w, line_width(line, style));
    double lh = line_height(style);
    // Only the gaps between lines use the line skip; the last line adds the font's own height.
    // Three lines with a skip of 24 and a height of 22 measure 70. split_lines() returns at least
    // one line, so the subtraction cannot wrap.
    return {w, lh * double(lines.size() - 1) + TTF_FontHeight(font(style, 0))};
}

SDL_Surface* FontLibrary::render_line(std::string_view line, const TextStyle& style, bool outline) {
    if (line.empty()) return nullptr;
    int outline_px = outline ? static_cast<int>(std::lround(style.outline_px)) : 0;
    if (outline && outline_px <= 0) return nullptr;
    // Must come before the look into rendered_, since load() is what fills it from the prefetch.
    if (!load()) return nullptr;
    if (!rendered_.empty()) {
        const std::string key = line_key(line, style, outline_px);
        for (auto it = rendered_.begin(); it != rendered_.end(); ++it) {
            if (it->first != key) continue;
            SDL_Surface* ready = it->second;
            // Ownership passes to the caller, so the entry has to leave the list or
            // drop_rendered() would free the surface again. A second request for the same line
            // renders a new one.
            rendered_.erase(it);
            return ready;
        }
    }
    TTF_Font* f = font(style, outline_px);
    if (!f) return nullptr;
    std::string s(line);
    return TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
}

FontFace find_system_cjk_font() {
    // fc-match falls back to any font, so list the Chinese ones and pick.
    FILE* p = popen("fc-list ':lang=zh' file family style index 2>/dev/null", "r");
    if (!p) return {};
    std::string out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
    return pick_cjk_font(out);
}

// Scores each line as twice the family's place in the list, plus 1 if it is not a regular style.
// "Noto Sans CJK SC" regular is 2 and bold 3, so the family outweighs the style: a bold WenQuanYi
// Micro Hei, at 1, beats both. On equal rank the earlier line stays.
FontFace pick_cjk_font(std::string_view fc_list) {
    const char* preferred[] = {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Sans CJK",
                               "Noto Sans SC", "Droid Sans Fallback"};
    constexpr int kUnranked = int(std::size(preferred));
    FontFace best, any;
    int best_rank = 2 * kUnranked;
    for (std::string_view line : split_lines(fc_list)) {
        auto colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        FontFace face{std::string(line.substr(0, colon)), 0};
        // Searched from the end, so the last such field counts; strtol stops at the first
        // non-digit. Without the field the index stays 0.
        if (auto at = line.rfind(":index="); at != std::string_view::npos && at > colon)
            face.index = std::strtol(std::string(line.substr(at + 7)).c_str(), nullptr, 10);
        // Our own text is regular: a bold or light file of the family comes second.
        std::string_view style;
        if (auto at = line.find(":style=", colon); at != std::string_view::npos)
            style = line.substr(at + 7, line.find(':', at + 7) - (at + 7));
        bool regular = style.empty() || style.find("Regular") != std::string_view::npos ||
                       style.find("Book") != std::string_view::npos ||
                       style.find("Normal") != std::string_view::npos;
        // When no further colon follows, the length becomes huge and substr() cuts it at the end
        // of the line. The field may hold several names split by commas.
        std::string_view family = line.substr(colon + 1, line.find(':', colon + 1) - (colon + 1));
        while (!family.empty() && family.front() == ' ') family.remove_prefix(1);
        if (any.file.empty()) any = face;
        for (int r = 0; r < kUnranked; ++r) {
            // A family name counts whole: "WenQuanYi Micro Hei" is not "... Hei Mono".
            bool named = false;
            for (std::size_t at = family.find(preferred[r]); at != std::string_view::npos;
                 at = family.find(preferred[r], at + 1)) {
                std::size_t end = at + std::strlen(preferred[r]);
                if ((at == 0 || family[at - 1] == ',') &&
                    (end == family.size() || family[end] == ',' ||
                     (r == 2 && family[end] == ' ')))  // "Noto Sans CJK" is any of its languages
                    named = true;
            }
            if (!named) continue;
            int rank = 2 * r + (regular ? 0 : 1);
            if (rank < best_rank) {
                best_rank = rank;
                best = face;
            }
            // A line counts for the first listed name it matches, which is its best rank.
            break;
        }
    }
    // With no preferred family, the first file listed is better than none; an empty listing gives
    // an empty face.
    return best.file.empty() ? any : best;
}

// Returns views into the given text, which must outlive them. Empty text gives one empty line, and
// "a\n" gives "a" and an empty line.
std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
}

std::vector<char32_t> decode_utf8(std::string_view s) {
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length; 0 marks a stray continuation byte or an
        // impossible lead.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            // Each following byte adds six bits: E4 B8 AD starts at 4, becomes 0x138, then 0x4E2D.
            cp = (cp << 6) | (cc & 0x3f);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad sequence only the lead byte is skipped, so the bytes behind it are decoded
        // on their own: E4 followed by "AB" gives U+FFFD, "A", "B".
        i += ok ? len : 1;
    }
    return out;
}

std::vector<Rect2> fallback_glyph_boxes(std::string_view line, const TextStyle& style) {
    std::vector<Rect2> boxes;
    int size = size_of(style);
    double x = 0.0, h = std::round(size * 1.25);
    for (char32_t c : decode_utf8(line)) {
        double adv = fallback_advance(c, size);
        // A plain or ideographic space draws no box but still advances x. Boxes are inset within
        // their cell: at 20 px a Chinese character fills 2.4 to 17.6 across and 4.5 to 20.5 of the
        // 25 px line.
        if (c != U' ' && c != U'\u3000')
            boxes.push_back({x + adv * 0.12, h * 0.18, adv * 0.76, h * 0.64});
        x += adv;
    }
    return boxes;
}

Vec2 estimated_text_size(std::string_view text, const TextStyle& style) {
    auto lines = split_lines(text);
    int size = size_of(style);
    double w = 0.0;
    for (auto line : lines) {
        double lw = 0.0;
        for (char32_t c : decode_utf8(line)) lw += fallback_advance(c, size);
        w = std::max(w, lw);
    }
    // Each line counts in full, including an empty last one: "a\nb" at 20 px is 11 wide and 50
    // high.
    return {w, std::round(size * 1.25) * double(lines.size())};
}

}  // namespace engine
