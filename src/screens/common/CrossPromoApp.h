#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

class UrlOpener;

// One promoted app of the same publisher: its store link (also its identity in a row) and the
// name of its bundled icon.
struct CrossPromoApp
{
    QString appStoreURL;
    QString imageName;

    // Where the icon is compiled in.
    QString imageSource() const { return QStringLiteral("qrc:/Partwise/resources/config/icons/%1.svg").arg(imageName); }

    bool operator==(const CrossPromoApp &) const = default;

    // The entries a CrossPromoRow shows: up to three from `first`, as { appStoreURL, imageSource }.
    static QVariantList rowModel(const QList<CrossPromoApp> &apps, qsizetype first);
    // A tap on an icon: asks the system to open the link when the text forms a URL; nothing otherwise.
    static void openStoreLink(const QString &appStoreURL, UrlOpener &opener);
};
