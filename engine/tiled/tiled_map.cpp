/*
 * Turns the JSON text of an isometric Tiled map into a TiledMap, checking fields as it goes and
 * naming the spot in the map where a check fails. read_tiled_map fetches the text and passes it to
 * parse_tiled_map, which runs one Reader over the parsed JSON. The Reader takes the tilesets
 * first, because tile layers look their gids up in that list, then the map's properties, then the
 * layers, calling itself again for each group. A fault ends the whole load, and the warnings
 * gathered until then are lost with it; otherwise they leave with the finished map.
 */
#include "engine/tiled/tiled_map.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>

#include "engine/io/json.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Thrown only inside this file at the first fault; the public functions turn it
// into a failed Result, so a caller never sees an exception.
struct MapFault {
    // Complete as it stands, with path, place and reason, because Reader::fault puts all three in;
    // parse_tiled_map passes it on without adding a prefix.
    std::string message;
};

// Tiled keeps these bits on top of the tile number in a 32-bit gid. The complement, 0x0FFFFFFF,
// therefore serves both as the mask that leaves the bare gid and as the upper limit for firstgid
// and tilecount. For example 0x80000003 is gid 3, flipped.
constexpr uint32_t flip_flags = 0xF0000000u;  // horizontal, vertical, diagonal, hex turn
// Far beyond any level, small enough that cell arithmetic stays inside int.
constexpr int64_t max_extent = 1 << 20;
// Far beyond any level (the largest is some forty cells across), and still quick
// to load: a bigger map is refused rather than stalling the start.
constexpr int64_t max_layer_cells = 512 * 512;
constexpr std::size_t max_layer_objects = 20000;
constexpr double max_object_px = 1.0e7;

std::string in_quotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

std::string cell_text(int64_t x, int64_t y) {
    return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Words for the "got ..." half of error messages. Signed and unsigned integers read the same,
// since the difference is only how the parser stores them.
const char* json_kind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "true/false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

// Null means the key is absent; a key that is present with a JSON null gives a pointer to that
// null, which the typed readers then refuse. The pointer leads into the parsed document and is
// good only while that lives.
const Json* field(const Json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// The JSON library calls unsigned numbers integers too, so the first test takes only the signed
// ones and the second checks that an unsigned one fits. There is no rounding: 3.0 is stored as a
// float and gives none, as does anything above the int64 maximum.
std::optional<int64_t> as_int64(const Json& j) {
    if (j.is_number_integer() && !j.is_number_unsigned()) return j.get<int64_t>();
    if (j.is_number_unsigned()) {
        const auto u = j.get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return static_cast<int64_t>(u);
    }
    return std::nullopt;
}

std::string strip_res(std::string_view path) {
    constexpr std::string_view res = "res://";
    if (path.substr(0, res.size()) == res) path.remove_prefix(res.size());
    return std::string(path);
}

// A path written relative to the map file, as a path under the data root; none
// when it is absolute or climbs out of the data root.
std::optional<std::string> join_data_path(std::string_view map_path, std::string_view rel) {
    // Works on the text of the path alone, so the file need not exist. From
    // "scenes/guanqia/Guanqia_1.tmj", "../../tiles/a.tsj" joins to
    // "scenes/guanqia/../../tiles/a.tsj" and normalises to "tiles/a.tsj".
    const fs::path r{std::string(rel)};
    if (r.empty() || r.has_root_directory() || r.has_root_name()) return std::nullopt;
    const fs::path joined = (fs::path(strip_res(map_path)).parent_path() / r).lexically_normal();
    // Normalising folds each ".." into the folder before it, so one that is left at the front has
    // climbed above the data root: one more "../" in the example above gives "../tiles/a.tsj". A
    // result of "." is the root folder itself, which is no file.
    if (joined.empty() || joined == "." || *joined.begin() == "..") return std::nullopt;
    return joined.generic_string();
}

// Gives none for a character outside the alphabet, for a digit after "=" and for more than two
// "=". It does not judge the length; read_cells compares the byte count with the layer's size.
std::optional<std::vector<uint8_t>> decode_base64(std::string_view text) {
    auto digit = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    uint32_t acc = 0;
    int bits = 0;
    std::size_t pad = 0;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;  // Tiled may wrap
        if (c == '=') {
            ++pad;
            continue;
        }
        const int d = digit(c);
        if (d < 0 || pad > 0) return std::nullopt;
        // Six bits come in per digit and a byte goes out once eight are waiting. For "AQ" the
        // digits are 0 and 16: acc is 16 with 12 bits, 4 stay behind, and 16 >> 4 gives byte 1.
        // Old bits run off the top of acc, which is harmless because the mask takes just the eight
        // wanted ones. Bits left at the end are padding and are dropped.
        acc = (acc << 6) | static_cast<uint32_t>(d);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
        }
    }
    if (pad > 2) return std::nullopt;
    return out;
}

// Owns the gids from firstgid up to, but not including, firstgid + count. The numbers are 64-bit
// so that this sum cannot overflow.
struct Tileset {
    int64_t firstgid = 0;
    int64_t count = 0;
    std::string name;
};

// Reads one map and is then spent: read() moves the warnings out, and the tileset list stays
// filled. It keeps a reference to the Files it is given, which must outlive it.
class Reader {
public:
    Reader(const Files& files, std::string path) : files_(files), path_(std::move(path)) {}

    TiledMap read(const Json& root) {
        if (!root.is_object())
            fault("", std::string("expected a map object at the top, got ") + json_kind(root));
        // A file without "type" is let through and judged by its other fields; this check gives a
        // clearer message when a tileset or template file is opened as a map.
        if (const Json* t = field(root, "type"); t && t->is_string() && *t != "map")
            fault("", "this is a Tiled " + t->get<std::string>() + " file, not a map");
        const std::string orientation = string_field(root, "orientation", "map", "", true);
        if (orientation != "isometric")
            fault("", "orientation " + in_quotes(orientation) + "; levels are isometric maps");
        const int64_t tw = int_field(root, "tilewidth", "map", 0, true);
        const int64_t th = int_field(root, "tileheight", "map", 0, true);
        // tiled_to_pixel is worked out for one cell shape, so a map with another tile size would
        // put its objects on the wrong pixels.
        if (tw != tiled_cell_width_px || th != tiled_cell_height_px)
            fault("", "tile size " + std::to_string(tw) + " x " + std::to_string(th) +
                          ", expected " + std::to_string(tiled_cell_width_px) + " x " +
                          std::to_string(tiled_cell_height_px));
        // Must come before read_layers: code_of searches the list this fills and sorts.
        read_tilesets(root);

        TiledMap map;
        map.path = path_;
        map.properties = read_properties(root, "map");
        const std::string map_class = string_field(root, "class", "map", "", false);
        // The "kind" property beats the map's class, even when it is empty. It is taken out of the
        // list because it chooses the root's kind and is not a value to set on the root. k points
        // into that list, so the erase has to follow its last use.
        if (const TiledProperty* k = find_property(map.properties, "kind")) {
            if (!k->value.is_string())
                fault("map property \"kind\"",
                      "expected a string (the root's kind), got type " + in_quotes(k->type));
            map.kind = k->value.as_string();
            if (!map_class.empty() && map_class != map.kind)
                warn("map", "class " + in_quotes(map_class) + " differs from property \"kind\" " +
                                in_quotes(map.kind) + "; using " + in_quotes(map.kind));
            std::erase_if(map.properties, [](const TiledProperty& p) { return p.name == "kind"; });
        } else {
            map.kind = map_class;
        }

        const Json* layers = field(root, "layers");
        if (!layers) fault("", "no \"layers\"");
        map.layers = read_layers(*layers, "");
        // Comes last because read_layers still adds warnings.
        map.warnings = std::move(warnings_);
        return map;
    }

private:
    // Being noreturn matters to the callers: they use pointers and optionals straight after a
    // failed check has called this, with no return of their own.
    [[noreturn]] void fault(const std::string& where, const std::string& what) const {
        throw MapFault{"level: " + path_ + ": " + (where.empty() ? "" : where + ": ") + what};
    }
    void warn(const std::string& where, const std::string& what) {
        warnings_.push_back("level: " + path_ + ": " + (where.empty() ? "" : where + ": ") + what);
    }

    const Json& need(const Json& obj, const char* key, const std::string& where) const {
        const Json* j = field(obj, key);
        if (!j) fault(where, "no " + in_quotes(key));
        return *j;
    }

    // The fallback stands in only for an absent key. A key with the wrong type is a fault even
    // when the field is optional, so a mistake in the map is not hidden behind a default. When
    // required is true the fallback is not used. int_field and number_field follow the same rule.
    std::string string_field(const Json& obj, const char* key, const std::string& where,
                             std::string fallback, bool required) const {
        const Json* j = required ? &need(obj, key, where) : field(obj, key);
        if (!j) return fallback;
        if (!j->is_string())
            fault(where, in_quotes(key) + ": expected a string, got " + json_kind(*j));
        return j->get<std::string>();
    }

    int64_t int_field(const Json& obj, const char* key, const std::string& where, int64_t fallback,
                      bool required) const {
        const Json* j = required ? &need(obj, key, where) : field(obj, key);
        if (!j) return fallback;
        auto v = as_int64(*j);
        if (!v) fault(where, in_quotes(key) + ": expected an integer, got " + json_kind(*j));
        return *v;
    }

    // For cell coordinates and sizes, which are required. With positive set the lower limit is 0,
    // so an empty layer or chunk passes; without it negative values are allowed, as a chunk may
    // start left of or above the origin. The limit also keeps width * height at or below 2^40,
    // well inside int64.
    int64_t extent_field(const Json& obj, const char* key, const std::string& where,
                         bool positive) const {
        const int64_t v = int_field(obj, key, where, 0, true);
        const int64_t low = positive ? 0 : -max_extent;
        if (v < low || v > max_extent)
            fault(where, in_quotes(key) + ": " + std::to_string(v) + " is out of range");
        return v;
    }

    // Takes integers as well as floats, since a whole number may be written without a decimal
    // point.
    double number_field(const Json& obj, const char* key, const std::string& where, double fallback,
                        bool required) const {
        const Json* j = required ? &need(obj, key, where) : field(obj, key);
        if (!j) return fallback;
        if (!j->is_number())
            fault(where, in_quotes(key) + ": expected a number, got " + json_kind(*j));
        const double v = j->get<double>();
        if (!std::isfinite(v)) fault(where, in_quotes(key) + ": not a finite number");
        return v;
    }

    // ---- tilesets ----

    void read_tilesets(const Json& root) {
        // A map without tilesets is accepted as long as its tile layers are empty; the first tile
        // with a gid makes code_of fail.
        const Json* list = field(root, "tilesets");
        if (!list) return;
        if (!list->is_array())
            fault("", std::string("\"tilesets\": expected an array, got ") + json_kind(*list));
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& t = (*list)[i];
            std::string where = "tileset " + std::to_string(i + 1);
            if (!t.is_object())
                fault(where, std::string("expected an object, got ") + json_kind(t));
            Tileset ts;
            ts.firstgid = int_field(t, "firstgid", where, 0, true);
            // Gid 0 means "no tile", so a tileset cannot start below 1, and the flip bits cannot
            // be part of a gid.
            if (ts.firstgid < 1 || ts.firstgid > static_cast<int64_t>(~flip_flags))
                fault(where, "\"firstgid\" " + std::to_string(ts.firstgid) + " is out of range");
            // A tileset is either a reference to its own file or written out in the map. In both
            // cases firstgid comes from the map, as it depends on which other tilesets the map
            // uses.
            if (const Json* src = field(t, "source")) {
                if (!src->is_string())
                    fault(where,
                          std::string("\"source\": expected a string, got ") + json_kind(*src));
                read_external_tileset(src->get<std::string>(), ts);
            } else {
                where = "tileset " + in_quotes(string_field(t, "name", where, "", false));
                read_tileset_body(t, where, ts, "");
            }
            tilesets_.push_back(std::move(ts));
        }
        // The order in the file is not relied on. Both the overlap check below and the binary
        // search in code_of need rising firstgid.
        std::sort(tilesets_.begin(), tilesets_.end(),
                  [](const Tileset& a, const Tileset& b) { return a.firstgid < b.firstgid; });
        for (std::size_t i = 1; i < tilesets_.size(); ++i) {
            const Tileset& prev = tilesets_[i - 1];
            // In sorted order it is enough to compare neighbours. A tileset at gid 1 with 10 tiles
            // ends before gid 11: a next one at 11 passes, one at 10 would share gid 10 and is
            // refused. Gaps between tilesets are allowed.
            if (prev.firstgid + prev.count > tilesets_[i].firstgid)
                fault("tileset " + in_quotes(tilesets_[i].name),
                      "its gids overlap those of tileset " + in_quotes(prev.name));
        }
    }

    void read_external_tileset(const std::string& source, Tileset& ts) {
        const std::string where = "tileset " + in_quotes(source);
        // Tested by name before the file is opened, so the user is told how to save the tileset
        // instead of getting a JSON parse error.
        if (source.size() >= 4 && source.compare(source.size() - 4, 4, ".tsx") == 0)
            fault(where, "XML tilesets are not read; save the tileset as JSON (.tsj)");
        const auto path = join_data_path(path_, source);
        if (!path) fault(where, "the path leads out of the data folder");
        auto parsed = load_json(files_, Files::Root::Data, *path);
        if (!parsed) fault(where, parsed.error());
        const Json& t = *parsed;
        if (!t.is_object())
            fault(where, std::string("expected a tileset object, got ") + json_kind(t));
        // The file's stem stands in when the tileset has no name of its own, so "tiles/a.tsj" is
        // called "a". The name matters beyond messages, because code_of accepts tiles by tileset
        // name.
        read_tileset_body(t, where, ts, fs::path(source).stem().string());
    }

    // Fills in name and count only; firstgid is already set by the caller. An empty name counts as
    // a missing one.
    void read_tileset_body(const Json& t, const std::string& where, Tileset& ts,
                           const std::string& fallback_name) {
        ts.name = string_field(t, "name", where, fallback_name, false);
        if (ts.name.empty()) ts.name = fallback_name;
        ts.count = int_field(t, "tilecount", where, 0, true);
        if (ts.count < 0 || ts.count > static_cast<int64_t>(~flip_flags))
            fault(where, "\"tilecount\" " + std::to_string(ts.count) + " is out of range");
    }

    // The code of a gid read from a tile layer; -1 for an empty tile.
    int code_of(uint32_t raw, const std::string& where) const {
        // Flips are dropped, so a tile flipped or turned in the editor means the same code as the
        // plain one.
        const uint32_t gid = raw & ~flip_flags;
        if (gid == 0) return -1;
        // upper_bound finds the first tileset starting after the gid, so the one before it is the
        // only one that can own it. With tilesets starting at 1 and 11, gid 12 finds the end, the
        // one before starts at 11, and the code is 12 - 11 = 1. A gid below the first start has no
        // tileset before it.
        auto it = std::upper_bound(tilesets_.begin(), tilesets_.end(), static_cast<int64_t>(gid),
                                   [](int64_t g, const Tileset& ts) { return g < ts.firstgid; });
        if (it == tilesets_.begin())
            fault(where, "gid " + std::to_string(gid) + " belongs to no tileset");
        const Tileset& ts = *std::prev(it);
        // Catches gids past the last tileset and those in a gap between two; the message names the
        // tileset just below.
        if (gid >= ts.firstgid + ts.count)
            fault(where, "gid " + std::to_string(gid) + " is beyond tileset " + in_quotes(ts.name) +
                             " (" + std::to_string(ts.count) + " tiles from gid " +
                             std::to_string(ts.firstgid) + ")");
        if (ts.name != tiled_codes_tileset)
            fault(where, "gid " + std::to_string(gid) + " is a tile of tileset " +
                             in_quotes(ts.name) + "; tile layers hold codes from the " +
                             in_quotes(tiled_codes_tileset) + " tileset only");
        return static_cast<int>(gid - ts.firstgid);
    }

    // ---- layers ----

    std::vector<TiledLayer> read_layers(const Json& list, const std::string& parent_where) {
        if (!list.is_array())
            fault(parent_where,
                  std::string("\"layers\": expected an array, got ") + json_kind(list));
        std::vector<TiledLayer> out;
        // Fresh for each call, so names must differ only among layers of the same parent; two
        // groups may each hold a layer of the same name. A skipped image layer still takes up its
        // name.
        std::set<std::string> names;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& j = list[i];
            const std::string prefix = parent_where.empty() ? "" : parent_where + ": ";
            std::string where = prefix + "layer " + std::to_string(i + 1);
            if (!j.is_object())
                fault(where, std::string("expected an object, got ") + json_kind(j));
            const std::string name = string_field(j, "name", where, "", true);
            if (name.empty()) fault(where, "the layer has no name; the game finds layers by name");
            where = prefix + "layer " + in_quotes(name);
            if (!names.insert(name).second)
                fault(where,
                      "two layers side by side have this name; the game finds layers by name");
            const std::string type = string_field(j, "type", where, "", true);
            if (type == "imagelayer") {
                warn(where, "image layers are not used by the game; skipped");
                continue;
            }
            const double ox = number_field(j, "offsetx", where, 0.0, false);
            const double oy = number_field(j, "offsety", where, 0.0, false);
            if (ox != 0.0 || oy != 0.0)
                warn(where, "offset ignored: every layer lies on the one grid at the scene origin");

            TiledLayer layer;
            layer.name = name;
            layer.properties = read_properties(j, where);
            if (type == "tilelayer") {
                layer.type = TiledLayer::Type::Tiles;
                read_tile_layer(j, layer, where);
            } else if (type == "objectgroup") {
                layer.type = TiledLayer::Type::Objects;
                read_object_layer(j, layer, where);
            } else if (type == "group") {
                layer.type = TiledLayer::Type::Group;
                layer.layers = read_layers(need(j, "layers", where), where);
            } else {
                fault(where, "unknown layer type " + in_quotes(type));
            }
            out.push_back(std::move(layer));
        }
        return out;
    }

    void read_tile_layer(const Json& j, TiledLayer& layer, const std::string& where) {
        // In JSON, "csv" means a plain array of numbers, which is also what a layer without
        // "encoding" holds.
        const std::string encoding = string_field(j, "encoding", where, "csv", false);
        if (encoding != "csv" && encoding != "base64")
            fault(where, "unknown encoding " + in_quotes(encoding));
        const std::string compression = string_field(j, "compression", where, "", false);
        if (!compression.empty())
            fault(where, "compressed tile data (" + compression +
                             ") is not read; set the map's Tile Layer Format to CSV");
        // Chunks are how Tiled stores infinite maps. When they are present the cells come from
        // them alone, and the layer's own width, height and data are not looked at.
        if (const Json* chunks = field(j, "chunks")) {
            if (!chunks->is_array())
                fault(where,
                      std::string("\"chunks\": expected an array, got ") + json_kind(*chunks));
            int64_t chunk_cells = 0;
            for (std::size_t i = 0; i < chunks->size(); ++i) {
                const Json& c = (*chunks)[i];
                const std::string cw = where + ": chunk " + std::to_string(i + 1);
                if (!c.is_object())
                    fault(cw, std::string("expected an object, got ") + json_kind(c));
                const int64_t x = extent_field(c, "x", cw, false);
                const int64_t y = extent_field(c, "y", cw, false);
                const int64_t w = extent_field(c, "width", cw, true);
                const int64_t h = extent_field(c, "height", cw, true);
                // Summed over the whole layer, so many small chunks meet the same limit as one big
                // layer. Checked before the cells are read, so an oversized chunk costs no
                // decoding.
                chunk_cells += w * h;
                if (chunk_cells > max_layer_cells) too_many_cells(where, chunk_cells);
                read_cells(need(c, "data", cw), encoding, x, y, w, h, cw, layer);
            }
            return;
        }
        const int64_t w = extent_field(j, "width", where, true);
        const int64_t h = extent_field(j, "height", where, true);
        if (w * h > max_layer_cells) too_many_cells(where, w * h);
        read_cells(need(j, "data", where), encoding, 0, 0, w, h, where, layer);
    }

    void too_many_cells(const std::string& where, int64_t cells) const {
        fault(where, std::to_string(cells) + " cells is larger than a level can be (at most " +
                         std::to_string(max_layer_cells) + " a layer)");
    }

    // Reads one rectangle of cells, a whole layer or a chunk, whose top left cell is (x0, y0).
    // Only cells with a tile are added to the layer, so an absent cell is an empty one.
    void read_cells(const Json& data, const std::string& encoding, int64_t x0, int64_t y0,
                    int64_t w, int64_t h, const std::string& where, TiledLayer& layer) {
        const int64_t count = w * h;
        auto size_fault = [&](int64_t got) {
            fault(where, "data holds " + std::to_string(got) + " tiles, expected " +
                             std::to_string(w) + " x " + std::to_string(h) + " = " +
                             std::to_string(count));
        };
        auto put = [&](int64_t i, uint32_t raw) {
            // Tiles run row by row. In a chunk at (-16, 0) that is 16 wide, index 17 is column 1
            // of row 1, cell (-15, 1). With a width of 0 the size checks require empty data, so
            // the loops do not run and nothing is divided by 0.
            const int64_t cx = x0 + i % w, cy = y0 + i / w;
            const int code = code_of(raw, where + ": " + cell_text(cx, cy));
            if (code >= 0)
                layer.cells.emplace_back(Cell{static_cast<int>(cx), static_cast<int>(cy)}, code);
        };
        if (encoding == "base64") {
            if (!data.is_string())
                fault(where, std::string("\"data\": base64 data must be a string, got ") +
                                 json_kind(data));
            auto bytes = decode_base64(data.get_ref<const std::string&>());
            if (!bytes) fault(where, "\"data\" is not valid base64");
            // Four bytes a tile. The loop below reads b[0] to b[3] unchecked and relies on this.
            if (static_cast<int64_t>(bytes->size()) != count * 4)
                size_fault(static_cast<int64_t>(bytes->size() / 4));
            for (int64_t i = 0; i < count; ++i) {
                const uint8_t* b = bytes->data() + i * 4;  // little-endian, as Tiled writes it
                // Each byte is widened before the shift, because b[3] << 24 as a plain int could
                // reach the sign bit. Bytes 01 00 00 80 give 0x80000001, which is gid 1 with a
                // flip bit set.
                put(i, static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                           static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
            }
            return;
        }
        if (!data.is_array())
            fault(where,
                  std::string("\"data\": expected an array of gids, got ") + json_kind(data) +
                      (data.is_string() ? " (base64 data needs \"encoding\": \"base64\")" : ""));
        if (static_cast<int64_t>(data.size()) != count)
            size_fault(static_cast<int64_t>(data.size()));
        for (int64_t i = 0; i < count; ++i) {
            const Json& g = data[static_cast<std::size_t>(i)];
            auto v = as_int64(g);
            // The range is that of the whole 32 bits, not of a bare gid, because the flip bits are
            // still on at this point.
            if (!v || *v < 0 || *v > static_cast<int64_t>(std::numeric_limits<uint32_t>::max()))
                fault(where + ": " + cell_text(x0 + i % w, y0 + i / w),
                      std::string("expected a gid (an integer from 0 to 4294967295), got ") +
                          (v ? std::to_string(*v) : json_kind(g)));
            put(i, static_cast<uint32_t>(*v));
        }
    }

    void read_object_layer(const Json& j, TiledLayer& layer, const std::string& where) {
        const Json* objects = field(j, "objects");
        // An object layer without a list is simply empty.
        if (!objects) return;
        if (!objects->is_array())
            fault(where, std::string("\"objects\": expected an array, got ") + json_kind(*objects));
        if (objects->size() > max_layer_objects)
            fault(where, std::to_string(objects->size()) +
                             " objects is more than a level can hold (at most " +
                             std::to_string(max_layer_objects) + " a layer)");
        for (std::size_t i = 0; i < objects->size(); ++i) {
            const Json& o = (*objects)[i];
            std::string ow = where + ": object " + std::to_string(i + 1);
            if (!o.is_object()) fault(ow, std::string("expected an object, got ") + json_kind(o));
            TiledObject obj;
            const int64_t id = int_field(o, "id", ow, 0, false);
            if (id < 0 || id > std::numeric_limits<int>::max())
                fault(ow, "\"id\" " + std::to_string(id) + " is out of range");
            obj.id = static_cast<int>(id);
            obj.name = string_field(o, "name", ow, "", false);
            // From here messages name the object by name and id, the way it can be found in Tiled;
            // until the id is read only its place in the list is known.
            ow = where + ": object " + (obj.name.empty() ? "" : in_quotes(obj.name) + " ") +
                 "(id " + std::to_string(obj.id) + ")";
            if (field(o, "template"))
                fault(ow, "object templates are not read; detach the template in Tiled");
            const std::string cls = string_field(o, "class", ow, "", false);
            const std::string type = string_field(o, "type", ow, "", false);
            // Tiled versions differ in whether an object's kind is stored as "class" or "type", so
            // either will do. The kind may end up empty here; that is not a fault at this stage.
            obj.kind = cls.empty() ? type : cls;
            if (!cls.empty() && !type.empty() && cls != type)
                warn(ow, "class " + in_quotes(cls) + " and type " + in_quotes(type) +
                             " differ; using " + in_quotes(cls));
            obj.map_position = {number_field(o, "x", ow, 0.0, true),
                                number_field(o, "y", ow, 0.0, true)};
            if (std::fabs(obj.map_position.x) > max_object_px ||
                std::fabs(obj.map_position.y) > max_object_px)
                fault(ow, "position (" + std::to_string(obj.map_position.x) + ", " +
                              std::to_string(obj.map_position.y) + ") lies far outside any level");
            // Both positions are kept: the one stored in the map and the one in level pixels.
            obj.position = tiled_to_pixel(obj.map_position);
            obj.rotation_deg = number_field(o, "rotation", ow, 0.0, false);
            obj.properties = read_properties(o, ow);
            layer.objects.push_back(std::move(obj));
        }
    }

    // ---- properties ----

    TiledProperties read_properties(const Json& owner, const std::string& where) {
        TiledProperties out;
        const Json* list = field(owner, "properties");
        if (!list) return out;
        if (!list->is_array())
            fault(where,
                  std::string("\"properties\": expected an array (Tiled 1.2 or later), got ") +
                      json_kind(*list));
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& p = (*list)[i];
            std::string pw = where + ": property " + std::to_string(i + 1);
            if (!p.is_object()) fault(pw, std::string("expected an object, got ") + json_kind(p));
            TiledProperty prop;
            prop.name = string_field(p, "name", pw, "", true);
            pw = where + ": property " + in_quotes(prop.name);
            if (prop.name.empty()) fault(pw, "empty name");
            if (find_property(out, prop.name)) fault(pw, "listed twice");
            // A property without a type is a string, as Tiled treats it.
            prop.type = string_field(p, "type", pw, "string", false);
            const Json* v = field(p, "value");
            // Past this line v can be null only for a class property. The other branches, and
            // mismatch, use it without asking.
            if (!v && prop.type != "class") fault(pw, "no \"value\"");
            auto mismatch = [&](const char* expected) {
                fault(pw, "type " + in_quotes(prop.type) + " needs " + expected + ", got " +
                              json_kind(*v));
            };
            if (prop.type == "int") {
                auto n = as_int64(*v);
                if (!n) mismatch("an integer");
                prop.value = Value(*n);
            } else if (prop.type == "float") {
                // A whole number is fine for a float property and becomes a double; an int
                // property, on the other hand, does not take 1.0.
                if (!v->is_number() || !std::isfinite(v->get<double>())) mismatch("a number");
                prop.value = Value(v->get<double>());
            } else if (prop.type == "bool") {
                if (!v->is_boolean()) mismatch("true or false");
                prop.value = Value(v->get<bool>());
            } else if (prop.type == "string") {
                if (!v->is_string()) mismatch("a string");
                prop.value = Value(v->get<std::string>());
            } else if (prop.type == "color") {
                if (!v->is_string()) mismatch("a colour text");
                const auto& text = v->get_ref<const std::string&>();
                if (text.empty()) continue;  // Tiled's "no colour": the node keeps its own
                Color c;
                if (!Color::from_hex(text, c))
                    fault(pw, "colour " + in_quotes(text) + " is not #rrggbb or #aarrggbb");
                prop.value = Value(c);
            } else if (prop.type == "file") {
                if (!v->is_string()) mismatch("a path");
                const auto& text = v->get_ref<const std::string&>();
                // An empty file is a value of its own and reaches the node as "", unlike an empty
                // colour, which is dropped.
                if (text.empty()) {
                    prop.value = Value(std::string());
                } else if (auto data_path = join_data_path(path_, text)) {
                    prop.value = Value(*data_path);
                } else {
                    warn(pw, "file " + in_quotes(text) + " lies outside the data folder; ignored");
                    continue;
                }
            } else if (prop.type == "object") {
                auto n = as_int64(*v);
                // The value is still the bare object id; the type "object" kept beside it tells it
                // apart from a plain int. An id of 0 is accepted, and whether the object exists is
                // not checked here.
                if (!n || *n < 0 || *n > std::numeric_limits<int>::max()) mismatch("an object id");
                prop.value = Value(*n);
            } else if (prop.type == "class") {
                if (v && !v->is_object()) mismatch("an object of members");
                // Members still at their defaults may be missing from the file, so a class
                // property without "value" becomes an empty Dict and not an error.
                prop.value = v ? json_to_value(*v) : Value(Dict{});
            } else {
                warn(pw, "unknown property type " + in_quotes(prop.type) + "; ignored");
                continue;
            }
            out.push_back(std::move(prop));
        }
        return out;
    }

    const Files& files_;
    std::string path_;
    std::vector<Tileset> tilesets_;
    std::vector<std::string> warnings_;
};

}  // namespace

// The match is exact, case included. The pointer leads into the list given and is lost once that
// list changes or goes away.
const TiledProperty* find_property(const TiledProperties& properties, std::string_view name) {
    for (const auto& p : properties)
        if (p.name == name) return &p;
    return nullptr;
}

// Map x runs down to the right and map y down to the left, with the origin staying at the origin.
// The point (170, 85), two cells along x and one along y, lands on (85, 127.5).
Vec2 tiled_to_pixel(Vec2 m) {
    // Along an axis one cell is 85 stored px and moves (85, 42.5) on screen; with
    // a cell twice as wide as high that is exactly (x - y, (x + y) / 2).
    return {m.x - m.y, (m.x + m.y) * 0.5};
}

// files is needed even though the text is already here, as tilesets may sit in files of their own.
// path need not have been read from; it names the map in messages and is the base for relative
// paths.
Result<TiledMap> parse_tiled_map(const Files& files, std::string_view path, std::string_view text) {
    auto json = parse_json(text, "level: " + std::string(path));
    if (!json) return fail(json.error());
    try {
        return Reader(files, std::string(path)).read(*json);
    } catch (const MapFault& f) {
        return fail(f.message);
    } catch (const Json::exception& e) {
        // Every access is checked first; this only guards against a missed case.
        return fail("level: " + std::string(path) + ": " + e.what());
    }
}

// The path goes to the file reader as given, under the data root; a failed read comes back with
// the same "level: path" start as the parser's errors.
Result<TiledMap> read_tiled_map(const Files& files, std::string_view path) {
    auto text = files.read_text(Files::Root::Data, path);
    if (!text) return fail("level: " + std::string(path) + ": " + text.error());
    return parse_tiled_map(files, path, *text);
}

}  // namespace engine
