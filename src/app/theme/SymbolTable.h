#pragma once

#include <QStringView>

#include <optional>
#include <span>

// The one mapping from the symbol names the screens use (system-symbol style, "phone.fill") to glyphs
// of the bundled Material Icons font.
namespace symbols {

struct SymbolEntry
{
    const char *name;         // the name the screens use
    const char *materialName; // the icon's name in the Material Icons set, for readers and checks
    char16_t codepoint;       // the glyph in the icon font (all in the Basic Multilingual Plane)
};

std::span<const SymbolEntry> table();

// The glyph for a symbol name, or nothing for a name the table does not know.
std::optional<char16_t> codepoint(QStringView name);

} // namespace symbols
