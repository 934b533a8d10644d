/*
 * Keeps drawings for missing pictures, looked up by path without the scheme. find() tries exact
 * entries, then remembered answers, then the resolvers, and draw_picture_art() runs the drawer it
 * finds.
 */
#include "engine/render/picture_art.h"

#include "engine/render/canvas.h"

namespace engine {
namespace {

std::string without_scheme(const std::string& path) {
    return path.rfind("res://", 0) == 0 ? path.substr(6) : path;
}

}  // namespace

PictureArtBook& PictureArtBook::shared() {
    static PictureArtBook book;
    return book;
}

void PictureArtBook::add(const std::string& path, PictureArt art) {
    exact_[without_scheme(path)] = std::move(art);
}

void PictureArtBook::add_resolver(Resolver resolver) {
    resolvers_.push_back(std::move(resolver));
    // Remembered answers include refusals, which the new resolver might now accept. Pointers that
    // find() returned from this map become invalid here.
    resolved_.clear();
}

const PictureArt* PictureArtBook::find(const std::string& path) {
    const std::string p = without_scheme(path);
    if (auto it = exact_.find(p); it != exact_.end()) return &it->second;
    auto it = resolved_.find(p);
    if (it == resolved_.end()) {
        // Stays empty when every resolver declines; that is stored too, so they are not asked
        // again for this path.
        std::optional<PictureArt> art;
        for (const Resolver& r : resolvers_)
            if ((art = r(p))) break;
        it = resolved_.emplace(p, std::move(art)).first;
    }
    return it->second ? &*it->second : nullptr;
}

void PictureArtBook::clear() {
    exact_.clear();
    resolvers_.clear();
    resolved_.clear();
}

bool draw_picture_art(Canvas& canvas, const std::string& path, Rect2 dst) {
    const PictureArt* art = PictureArtBook::shared().find(path);
    if (!art || !art->draw) return false;
    art->draw(canvas, dst, without_scheme(path));
    return true;
}

}  // namespace engine
