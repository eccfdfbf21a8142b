#include "app/PartwiseApp.h"
#include "platform/AppTranslations.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(PartwisePlugin)

int main(int argc, char *argv[])
{
    // The system's own file chooser for picking videos: GTK's, unless the desktop brings its own theme.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORMTHEME")
        && !qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains(QStringLiteral("KDE"), Qt::CaseInsensitive))
        qputenv("QT_QPA_PLATFORMTHEME", "gtk3");
    QGuiApplication app(argc, argv);
    // Before the first text is made: the screens and the engine follow the system's language.
    const AppTranslations translations;
    PartwiseApp::prepareApplication();

    PartwiseApp partwise(app);
    if (!partwise.start())
        return 1;
    return app.exec();
}
