/*
 * Builds the Markdown reference of object kinds from the live registry, so names and defaults come
 * from the code itself. It creates one node of each kind, reads that node's property list, drops
 * the names a plain node or area already has, and writes a table row. The hand-written notes then
 * decide the "in a level" column and supply the text for the three sections below the table. Rows
 * are written during the single pass over the kinds, while section text is collected and appended
 * at the end.
 */
#include "game/app/kinds_reference.h"

#include <memory>
#include <set>
#include <string>

#include "engine/core/node.h"
#include "engine/core/scene_registry.h"
#include "engine/io/text_form.h"
#include "engine/physics/area.h"
#include "engine/tiled/tiled_loader.h"
#include "engine/ui/control.h"
#include "game/app/kinds_reference_notes.h"

namespace game {

namespace {

// Values every node or area has; the table lists only what a kind adds.
std::set<std::string> base_names() {
    std::set<std::string> names;
    engine::Node2D plain("n");
    engine::Area2D area("a");
    // The casts give both addresses one pointer type, which a braced list in a range-for needs.
    // The names are copied into the set, so they outlive the two local nodes.
    for (const engine::Node* n :
         {static_cast<const engine::Node*>(&plain), static_cast<const engine::Node*>(&area)})
        for (const auto& e : n->properties().entries()) names.insert(e.name);
    return names;
}

// Pipes would end a Markdown table cell.
std::string cell(std::string text) {
    // A newline would end the table row, so it becomes a space. The text a|b, newline, c comes out
    // as a\|b c, on one line.
    std::string out;
    for (char c : text) {
        if (c == '|')
            out += "\\|";
        else if (c == '\n')
            out += ' ';
        else
            out += c;
    }
    return out;
}

}  // namespace

std::string kinds_reference(const engine::SceneRegistry& registry, const engine::TiledLoader& tiled,
                            const std::vector<std::string>& skip_kinds) {
    const std::set<std::string> skip = base_names();
    // Copied into a set because it is looked up once for every registered kind.
    const std::set<std::string> not_listed(skip_kinds.begin(), skip_kinds.end());
    std::string out =
        "# Object kinds\n\n"
        "Every kind the game registers, with the values a custom property of that name sets\n"
        "and their defaults. *In a level* says how the kind gets there: **placed** kinds are\n"
        "objects of a map, named by their class (Tiled's *Type* or *Class*); **cell codes**\n"
        "kinds are built by the level from the codes painted on a tile layer (place none);\n"
        "kinds made **by the game** appear while playing and are never placed. Kinds marked\n"
        "\"on a cell centre\" move to the centre of the cell that holds their point. Below\n"
        "the table, each placed kind says what it is and what each value a designer sets\n"
        "does; a value not named there is left at its default. See `levels.md` for the\n"
        "format and a worked example.\n\n"
        "Written by the game: after adding or changing a kind, run\n"
        "`build/jiyi --list-kinds > docs/kinds.md`.\n\n"
        "| kind | in a level | on a cell centre | values (default) |\n"
        "|---|---|---|---|\n";
    // Kinds of different origins come mixed in registry order, so each section gathers its text in
    // its own string.
    std::string placed, coded, made;
    for (const std::string& kind : registry.kinds()) {
        if (not_listed.count(kind)) continue;
        // The defaults are whatever the fresh node holds. It is not added to a tree here, and it
        // is destroyed at the end of this pass of the loop.
        std::unique_ptr<engine::Node> node = registry.create_kind(kind);
        // Skips a kind that gave no node, and the game's own interface controls, which the skip
        // list of engine kinds does not hold.
        if (!node || dynamic_cast<engine::Control*>(node.get())) continue;
        std::string values;
        std::set<std::string> listed;
        const engine::PropertyList& props = node->properties();
        for (const auto& e : props.entries()) {
            // The insert comes last, so only names that pass the first two tests are remembered.
            // Its second member is false when the name was already there, which keeps a value
            // bound twice to one mention.
            if (skip.count(e.name) || e.name.empty() || !listed.insert(e.name).second) continue;
            // a kind may bind a base value again; the later binding is the one a map sets
            const engine::PropertyList::Entry* winner = props.find(e.name);
            if (!values.empty()) values += ", ";
            // Two values p and q with defaults 1 and 2 read as `p` (1), `q` (2). Only the default
            // goes through cell(); the name is written as it is.
            values += "`" + e.name + "` (" + cell(engine::to_text(winner->get())) + ")";
        }
        const KindNote* note = find_kind_note(kind);
        // A kind without a note counts as placed. A new kind built from cell codes or made by the
        // game needs a note, or its row says the wrong thing.
        const KindOrigin origin = note ? note->origin : KindOrigin::Placed;
        const char* how = origin == KindOrigin::Placed     ? "placed"
                          : origin == KindOrigin::CellCode ? "cell codes"
                                                           : "by the game";
        out += "| `" + kind + "` | " + how + " | " + (tiled.is_grid_kind(kind) ? "yes" : "") +
               " | " + (values.empty() ? "—" : values) + " |\n";
        // The row is already written, so a kind without a note still shows in the table but gets
        // no text below it.
        if (!note) continue;
        if (origin == KindOrigin::CellCode) {
            coded += "- `" + kind + "`: " + note->what + ".\n";
        } else if (origin == KindOrigin::Game) {
            made += "- `" + kind + "`: " + note->what + ".\n";
        } else {
            placed += "\n### `" + kind + "`\n\n" + std::string(note->what) + ".\n";
            // The blank line separates the description from the list of values in Markdown.
            if (!note->values.empty()) placed += "\n";
            for (const auto& [name, text] : note->values)
                placed += "- `" + std::string(name) + "`: " + text + "\n";
        }
    }
    out += "\n## Placed kinds\n" + placed;
    out += "\n## Built from cell codes\n\nPaint the code; do not place these.\n\n" + coded;
    out += "\n## Made by the game\n\nNever placed by a map.\n\n" + made;
    return out;
}

}  // namespace game
