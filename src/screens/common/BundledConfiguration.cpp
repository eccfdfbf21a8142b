/*
 * Turns the JSON resource into link settings and a list of promoted apps. bundled() reads the
 * resource on first use and hands its bytes to parse(), which rejects only input whose top level
 * is not an object and treats gaps below that level as empty values.
 */
#include "screens/common/BundledConfiguration.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcConfiguration, "partwise.configuration")

std::optional<BundledConfiguration> BundledConfiguration::parse(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // Covers two cases: broken JSON, which leaves the document null and has a parser message, and
    // well-formed JSON of another shape such as an array, which has no parser error and so gets
    // its own text.
    if (!document.isObject()) {
        if (error)
            *error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                  : QStringLiteral("not a JSON object");
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    const QJsonObject links = root.value(QStringLiteral("links")).toObject();
    const auto link = [&links](const char *key) { return links.value(QLatin1String(key)).toString(); };

    BundledConfiguration configuration;
    // Filled by position: the keys must stay in the order of the fields in LinkSettings, or links
    // end up under the wrong name without a compile error.
    configuration.links = {link("supportEmailURL"), link("feedbackFormURL"), link("developerPageURL"), link("termsOfUseURL"),
                           link("eulaURL"),         link("privacyPolicyURL"), link("appStorePageURL")};
    const QJsonArray apps = root.value(QStringLiteral("crossPromoApps")).toArray();
    for (const QJsonValue &value : apps) {
        // An array element that is not an object becomes an empty one here, so both its fields are
        // empty and it is skipped below.
        const QJsonObject app = value.toObject();
        CrossPromoApp entry{app.value(QStringLiteral("appStoreURL")).toString(), app.value(QStringLiteral("imageName")).toString()};
        if (!entry.appStoreURL.isEmpty() && !entry.imageName.isEmpty())
            configuration.crossPromoApps.append(entry);
    }
    return configuration;
}

const BundledConfiguration &BundledConfiguration::bundled()
{
    // A function-local static is initialised once, even with several threads calling, so a failed
    // read is also kept and is not tried again.
    static const BundledConfiguration configuration = [] {
        QFile file(resourcePath);
        QString error;
        std::optional<BundledConfiguration> parsed;
        if (file.open(QIODevice::ReadOnly))
            parsed = parse(file.readAll(), &error);
        else
            error = file.errorString();
        if (!parsed) {
            qCWarning(lcConfiguration) << "cannot read" << resourcePath << ":" << error;
            return BundledConfiguration{};
        }
        return *parsed;
    }();
    return configuration;
}
