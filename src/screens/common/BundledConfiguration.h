#pragma once

#include "screens/common/LinkSettings.h"
#include "screens/common/CrossPromoApp.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The link settings and promoted apps shipped in resources/config/partwise.json, so that they
// change without touching code.
struct BundledConfiguration
{
    static inline const QString resourcePath = QStringLiteral(":/Partwise/resources/config/partwise.json");

    LinkSettings links;
    QList<CrossPromoApp> crossPromoApps;

    // The bundled file, read once; empty values (and a logged warning) if it cannot be read.
    static const BundledConfiguration &bundled();
    // Missing or non-text values read as empty; entries without both fields are skipped.
    static std::optional<BundledConfiguration> parse(const QByteArray &json, QString *error = nullptr);
};
