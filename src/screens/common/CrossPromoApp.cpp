/*
 * Builds the data for one row of promoted apps and opens the link of a tapped one, which comes
 * back as the text the row was given.
 */
#include "screens/common/CrossPromoApp.h"

#include "platform/LinkUrl.h"
#include "platform/UrlOpener.h"

QVariantList CrossPromoApp::rowModel(const QList<CrossPromoApp> &apps, qsizetype first)
{
    QVariantList row;
    // mid() stops at the end of the list: with 5 apps and first = 3 the row gets 2 entries.
    for (const CrossPromoApp &app : apps.mid(first, 3)) {
        row.append(QVariantMap{{QStringLiteral("appStoreURL"), app.appStoreURL},
                               {QStringLiteral("imageSource"), app.imageSource()}});
    }
    return row;
}

void CrossPromoApp::openStoreLink(const QString &appStoreURL, UrlOpener &opener)
{
    const QUrl url = linkUrl(appStoreURL);
    if (url.isValid())
        opener.open(url);
}
