/*
 * Supplies the computed part of the theme: colours and gradients made on each call, fonts passed
 * on to the fonts namespace, and symbol names turned into one-character strings through the symbol
 * table.
 */
#include "Theme.h"

#include "SymbolTable.h"
#include "ThemeFonts.h"
#include "ThemeLog.h"

Q_LOGGING_CATEGORY(lcTheme, "partwise.theme")

namespace {

// Components run from 0 to 1, not 0 to 255; leaving out the opacity gives an opaque colour.
QColor rgb(float red, float green, float blue, float opacity = 1.0f)
{
    return QColor::fromRgbF(red, green, blue, opacity);
}

} // namespace

Theme::Theme(QObject *parent)
    : QObject(parent)
{
    // QML creates the singleton on first use, before any text of the scene is drawn.
    registerFonts();
}

QColor Theme::surface() { return rgb(0.051f, 0.071f, 0.137f); }
QColor Theme::surfaceRaised() { return rgb(0.078f, 0.106f, 0.196f); }
QColor Theme::accentGreen() { return rgb(0.0f, 0.851f, 0.494f); }
QColor Theme::accentBlue() { return rgb(0.0f, 0.706f, 0.847f); }
QColor Theme::accentGold() { return rgb(1.0f, 0.718f, 0.278f); }
QColor Theme::textPrimary() { return rgb(1.0f, 1.0f, 1.0f); }
QColor Theme::textSecondary() { return rgb(1.0f, 1.0f, 1.0f, 0.58f); }
QColor Theme::hairline() { return rgb(1.0f, 1.0f, 1.0f, 0.10f); }

QColor Theme::backdrop() { return rgb(0.0f, 0.0f, 0.0f, float(backdropOpacity)); }
QColor Theme::videoControlFill() { return rgb(0.0f, 0.0f, 0.0f, 0.68f); }
QColor Theme::videoControlOutline() { return rgb(1.0f, 1.0f, 1.0f, 0.85f); }
QColor Theme::focusRing() { return rgb(0.553f, 0.898f, 1.0f); }

ThemeGradient Theme::backgroundGradient()
{
    return {rgb(0.012f, 0.016f, 0.043f), rgb(0.027f, 0.039f, 0.082f), ThemeGradient::Direction::Diagonal};
}

ThemeGradient Theme::accentGradient()
{
    // Built from the accent colours, so changing one of those carries over to both accent
    // gradients.
    return {accentGreen(), accentBlue(), ThemeGradient::Direction::Horizontal};
}

ThemeGradient Theme::accentGradientDiagonal()
{
    return {accentGreen(), accentBlue(), ThemeGradient::Direction::Diagonal};
}

QString Theme::iconFontFamily()
{
    return fonts::iconFamily();
}

bool Theme::registerFonts()
{
    // The namespace is required: an unqualified call would find this member again and recurse
    // without end.
    return fonts::registerFonts();
}

QFont Theme::font(const QString &face, qreal size)
{
    return fonts::font(face, size);
}

QFont Theme::regular(qreal size)
{
    return fonts::font(QString::fromLatin1(fonts::regularFace), size);
}

QFont Theme::semibold(qreal size)
{
    return fonts::font(QString::fromLatin1(fonts::semiboldFace), size);
}

QString Theme::symbol(const QString &name)
{
    const auto glyph = symbols::codepoint(name);
    // An unknown name costs a warning and an empty string, so the icon's text is blank and the
    // screen carries on.
    if (!glyph) {
        qCWarning(lcTheme) << "Unknown symbol" << name;
        return {};
    }
    // One QChar is enough because the table's codepoints all fit in a single UTF-16 unit.
    return QString(QChar(*glyph));
}

QColor Theme::withOpacity(const QColor &color, qreal opacity)
{
    QColor result = color;
    // Multiplies rather than replaces: textSecondary at 0.58 with opacity 0.5 ends at 0.29. The
    // factor is clamped to 0 to 1, so this can never make a colour more opaque.
    result.setAlphaF(float(color.alphaF() * qBound(0.0, opacity, 1.0)));
    return result;
}

ThemeGradient Theme::diagonalGradient(const QColor &from, const QColor &to)
{
    return {from, to, ThemeGradient::Direction::Diagonal};
}
