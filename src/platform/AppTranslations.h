#pragma once

#include <QLocale>
#include <QTranslator>

// Installs the app's translation for a locale (by default the system's: LANGUAGE, LC_ALL, LANG)
// and Qt's own, for as long as it lives. The texts in the code are the design's source texts;
// every locale gets a translation, English (partwise_en) where none matches, as that is the one
// that names what the desktop does.
class AppTranslations
{
public:
    explicit AppTranslations(const QLocale &locale = QLocale::system());
    ~AppTranslations();
    AppTranslations(const AppTranslations &) = delete;
    AppTranslations &operator=(const AppTranslations &) = delete;

    // The language of the app's translation in use ("de", "pt_BR", "en").
    QString language() const;

private:
    QTranslator m_app;
    QTranslator m_qt;
};
