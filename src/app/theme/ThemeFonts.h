#pragma once

#include <QFont>
#include <QString>

// The app's two text faces and its icon font, bundled as resources.
// The screens address the text faces by the names "ProximaNova-Regular" and "ProximaNova-Semibold";
// both are drawn with the bundled Manrope Regular and SemiBold.
namespace fonts {

inline constexpr auto regularFace = "ProximaNova-Regular";
inline constexpr auto semiboldFace = "ProximaNova-Semibold";

// Family names of the bundled fonts.
QString textFamily();
QString iconFamily();

// Adds the bundled font files to the application's font database and makes the face names resolve to
// them. Safe to call more than once; returns false if a font file could not be loaded.
// Needs a QGuiApplication.
bool registerFonts();

// The text font for a face name at a size in logical pixels. An unknown face name falls back to regular.
QFont font(const QString &face, qreal pixelSize);

// The icon font at a size in logical pixels.
QFont iconFont(qreal pixelSize);

} // namespace fonts
