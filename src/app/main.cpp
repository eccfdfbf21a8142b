#include "app/PartwiseApp.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(PartwisePlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Partwise"));
    QGuiApplication::setApplicationName(QStringLiteral("Partwise"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Partwise"));

    PartwiseApp partwise(app);
    if (!partwise.start())
        return 1;
    return app.exec();
}
