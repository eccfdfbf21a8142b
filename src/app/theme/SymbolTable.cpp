/*
 * Holds the symbol table as compile-time data and looks glyphs up in it by the screens' names.
 * Nothing is built or locked at run time, so lookups can come from any thread. Two names may share
 * one glyph, as "square.and.arrow.up" and its ".fill" form do, so a codepoint does not lead back
 * to a single name.
 */
#include "SymbolTable.h"

#include <QString>

#include <algorithm>
#include <array>

namespace symbols {
namespace {

// Generic icons only: the target cards show symbols of the idea (a phone, a camera, a paper plane),
// never a service's logo.
constexpr std::array kTable = {
    // Target cards
    SymbolEntry{"phone.fill", "phone", 0xe0cd},
    SymbolEntry{"f.square.fill", "thumb_up", 0xe8dc},
    SymbolEntry{"camera.fill", "photo_camera", 0xe412},
    SymbolEntry{"camera.viewfinder", "center_focus_weak", 0xe3b5},
    SymbolEntry{"paperplane.fill", "send", 0xe163},
    SymbolEntry{"plus", "add", 0xe145},
    // Video selection, parts and reversed video
    SymbolEntry{"photo.on.rectangle", "photo_library", 0xe413},
    SymbolEntry{"chevron.right", "chevron_right", 0xe5cc},
    SymbolEntry{"play.fill", "play_arrow", 0xe037},
    SymbolEntry{"square.and.arrow.up", "ios_share", 0xe6b8},
    SymbolEntry{"square.and.arrow.up.fill", "ios_share", 0xe6b8},
    SymbolEntry{"square.and.arrow.up.on.square", "drive_folder_upload", 0xe9a3},
    SymbolEntry{"film", "theaters", 0xe8da},
    SymbolEntry{"checkmark.circle.fill", "check_circle", 0xe86c},
    SymbolEntry{"circle", "radio_button_unchecked", 0xe836},
    // Onboarding and welcome
    SymbolEntry{"square.split.2x1.fill", "view_agenda", 0xe8e9},
    SymbolEntry{"square.grid.2x2.fill", "grid_view", 0xe9b0},
    SymbolEntry{"slider.horizontal.3", "tune", 0xe429},
    SymbolEntry{"arrow.right.circle.fill", "arrow_circle_right", 0xeaaa},
    SymbolEntry{"gearshape.fill", "settings", 0xe8b8},
    // Settings
    SymbolEntry{"xmark.circle.fill", "cancel", 0xe5c9},
    SymbolEntry{"envelope.fill", "email", 0xe0be},
    SymbolEntry{"lightbulb.fill", "lightbulb", 0xe0f0},
    SymbolEntry{"star.fill", "star", 0xe838},
    SymbolEntry{"doc.text.fill", "description", 0xe873},
    SymbolEntry{"checkmark.seal.fill", "verified", 0xef76},
    SymbolEntry{"hand.raised.fill", "back_hand", 0xe764},
    // Desktop chrome: navigation bar, camera page, share sheet, alerts
    SymbolEntry{"chevron.left", "chevron_left", 0xe5cb},
    SymbolEntry{"xmark", "close", 0xe5cd},
    SymbolEntry{"checkmark", "check", 0xe5ca},
    SymbolEntry{"record.circle", "radio_button_checked", 0xe837},
    SymbolEntry{"stop.fill", "stop", 0xe047},
    SymbolEntry{"pause.fill", "pause", 0xe034},
    SymbolEntry{"video.fill", "videocam", 0xe04b},
    SymbolEntry{"backward.fill", "fast_rewind", 0xe020},
    SymbolEntry{"folder", "folder", 0xe2c7},
    SymbolEntry{"doc.on.doc", "content_copy", 0xe14d},
    SymbolEntry{"arrow.up.forward.app", "open_in_new", 0xe89e},
    SymbolEntry{"square.and.arrow.down", "save_alt", 0xe171},
    SymbolEntry{"exclamationmark.triangle.fill", "warning", 0xe002},
};

} // namespace

// The span points into the constant array itself, so it stays valid for the whole run and its
// order is that of the entries above.
std::span<const SymbolEntry> table()
{
    return kTable;
}

std::optional<char16_t> codepoint(QStringView name)
{
    // A linear scan over a few dozen entries. The match is exact and case-sensitive and looks at
    // the screens' name alone: "phone.fill" gives 0xe0cd, while "phone", which is just a Material
    // name, gives nothing. The first match wins, so a second entry with the same name would never
    // be reached. QLatin1String compares without allocating, which needs the names to stay plain
    // ASCII.
    const auto found = std::find_if(kTable.begin(), kTable.end(),
                                    [name](const SymbolEntry &entry) { return name == QLatin1String(entry.name); });
    if (found == kTable.end())
        return std::nullopt;
    return found->codepoint;
}

} // namespace symbols
