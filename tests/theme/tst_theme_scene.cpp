/*
 * Runs the Qt Quick Test cases, registering the fonts once the application exists and giving each
 * QML engine the qrc:/ import path.
 */
#include "app/theme/Theme.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(PartwisePlugin)

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable() { Theme::registerFonts(); }
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
};

QUICK_TEST_MAIN_WITH_SETUP(theme_scene, Setup)

#include "tst_theme_scene.moc"
