// Renders ThemeGallery.qml (every symbol of the table with its name, the gradients and the two faces)
// and saves it as a PNG: theme_gallery <file.png>
#include "app/theme/SymbolTable.h"
#include "app/theme/Theme.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickView>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(PartwisePlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        qWarning("usage: theme_gallery <file.png>");
        return 2;
    }
    Theme::registerFonts();

    QStringList names, materialNames;
    for (const auto &entry : symbols::table()) {
        names << QString::fromLatin1(entry.name);
        materialNames << QString::fromLatin1(entry.materialName);
    }

    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/"));
    view.setInitialProperties({{"names", names}, {"materialNames", materialNames}});
    view.setSource(QUrl(QStringLiteral("qrc:/theme_gallery/ThemeGallery.qml")));
    if (view.status() != QQuickView::Ready)
        return 1;
    view.show();

    const QString output = QString::fromLocal8Bit(argv[1]);
    int result = 1;
    QTimer::singleShot(500, &app, [&] {
        result = view.grabWindow().save(output) ? 0 : 1;
        app.quit();
    });
    app.exec();
    return result;
}
