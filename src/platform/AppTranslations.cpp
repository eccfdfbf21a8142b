#include "platform/AppTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace {

// Where the build puts the .qm files made from translations/*.ts (qt_add_translations).
constexpr auto resourceFolder = ":/i18n";

} // namespace

AppTranslations::AppTranslations(const QLocale &locale)
{
    const QString folder = QString::fromLatin1(resourceFolder);
    if (m_app.load(locale, QStringLiteral("partwise"), QStringLiteral("_"), folder)
        || m_app.load(QStringLiteral("partwise_en"), folder))
        QCoreApplication::installTranslator(&m_app);
    // Qt's own texts (standard dialogs, shortcuts); Debian ships them in qt6-translations-l10n.
    if (m_qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qt);
}

AppTranslations::~AppTranslations()
{
    QCoreApplication::removeTranslator(&m_qt);
    QCoreApplication::removeTranslator(&m_app);
}

QString AppTranslations::language() const
{
    return m_app.language();
}
