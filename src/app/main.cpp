#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

#include "app/theme/Theme.h"

Q_IMPORT_QML_PLUGIN(PartwisePlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    Theme::registerFonts();
    QQmlApplicationEngine engine;
    // The Partwise module (its qmldir and QML types) is compiled in under qrc:/Partwise.
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Partwise/app/RootView.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
