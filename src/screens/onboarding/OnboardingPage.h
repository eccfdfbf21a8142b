#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QUuid>
#include <QVariantMap>

// One page of the onboarding: the symbol in its tile, its accent colour and its two texts.
struct OnboardingPage
{
    QUuid id = QUuid::createUuid();
    QString symbol;
    QColor accent;
    QString title;
    QString subtitle;

    // { id, symbol, accent, title, subtitle } for the view.
    QVariantMap toVariantMap() const
    {
        return {{QStringLiteral("id"), id.toString(QUuid::WithoutBraces)},
                {QStringLiteral("symbol"), symbol},
                {QStringLiteral("accent"), accent},
                {QStringLiteral("title"), title},
                {QStringLiteral("subtitle"), subtitle}};
    }
};
