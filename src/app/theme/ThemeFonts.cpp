/*
 * Loads the bundled font files into Qt's font database once per process and builds QFont objects
 * that refer to them by family name. Registration also maps both face names to the text family.
 * font() and iconFont() name a family without loading it, so registerFonts() has to run before
 * their text is drawn.
 */
#include "ThemeFonts.h"

#include "ThemeLog.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace fonts {
namespace {

constexpr auto kRegularFile = ":/Partwise/resources/fonts/Manrope-Regular.ttf";
constexpr auto kSemiboldFile = ":/Partwise/resources/fonts/Manrope-SemiBold.ttf";
constexpr auto kIconFile = ":/Partwise/resources/icons/MaterialIcons-Regular.ttf";

bool addFont(const QString &file)
{
    if (QFontDatabase::addApplicationFont(file) < 0) {
        qCWarning(lcTheme) << "Could not load the font" << file;
        return false;
    }
    return true;
}

bool addBundledFonts()
{
    // The bitwise & runs all three calls; && would stop at the first failure and leave the later
    // fonts unloaded.
    const bool loaded = addFont(kRegularFile) & addFont(kSemiboldFile) & addFont(kIconFile);
    // So that text naming a face directly ("font.family: 'ProximaNova-Regular'") still gets the bundled family;
    // the weight then comes from the font's own weight property.
    QFont::insertSubstitution(regularFace, textFamily());
    QFont::insertSubstitution(semiboldFace, textFamily());
    return loaded;
}

} // namespace

QString textFamily()
{
    return QStringLiteral("Manrope");
}

QString iconFamily()
{
    return QStringLiteral("Material Icons");
}

bool registerFonts()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        qCWarning(lcTheme) << "Fonts need a QGuiApplication; not registered";
        return false;
    }
    // Later calls return this first result, a failure included. The application check stays above
    // it so that a call made too early does not fix the result at false.
    static const bool registered = addBundledFonts();
    return registered;
}

QFont font(const QString &face, qreal pixelSize)
{
    QFont result(textFamily());
    // QFont rejects pixel sizes of zero or less: 0.4 rounds to 0 and is raised to 1.
    result.setPixelSize(qMax(1, qRound(pixelSize)));
    if (face == QLatin1String(semiboldFace)) {
        result.setWeight(QFont::DemiBold);
    } else {
        if (face != QLatin1String(regularFace))
            qCWarning(lcTheme) << "Unknown font face" << face << "- using" << regularFace;
        result.setWeight(QFont::Normal);
    }
    return result;
}

QFont iconFont(qreal pixelSize)
{
    QFont result(iconFamily());
    result.setPixelSize(qMax(1, qRound(pixelSize)));
    return result;
}

} // namespace fonts
