#include "app/PartwiseApp.h"
#include "app/theme/Theme.h"

#include <QGuiApplication>
#include <QIcon>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(PartwisePlugin)

int main(int argc, char *argv[])
{
    // The system's own file chooser for picking videos: GTK's, unless the desktop brings its own theme.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORMTHEME")
        && !qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains(QStringLiteral("KDE"), Qt::CaseInsensitive))
        qputenv("QT_QPA_PLATFORMTHEME", "gtk3");
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Partwise"));
    QGuiApplication::setApplicationName(QStringLiteral("Partwise"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Partwise"));
    // Ties the window to its desktop entry (Wayland app id) and shows the same icon as the menu.
    QGuiApplication::setDesktopFileName(QStringLiteral("app.partwise.Partwise"));
    QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("app.partwise.Partwise"),
                                                    QIcon(QStringLiteral(":/Partwise/resources/linux/icons/app.partwise.Partwise.svg"))));
    // The text faces and the icon font must be known before the first screen is drawn.
    Theme::registerFonts();

    PartwiseApp partwise(app);
    if (!partwise.start())
        return 1;
    return app.exec();
}
