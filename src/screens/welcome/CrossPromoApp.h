#pragma once

#include <QString>

// One promoted app of the same publisher: its store link (also its identity in a row) and the
// name of its bundled icon.
struct CrossPromoApp
{
    QString appStoreURL;
    QString imageName;

    // Where the icon is compiled in.
    QString imageSource() const { return QStringLiteral("qrc:/Partwise/resources/config/icons/%1.svg").arg(imageName); }

    bool operator==(const CrossPromoApp &) const = default;
};
