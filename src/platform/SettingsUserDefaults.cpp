/*
 * Preferences come from two layers: overrides parsed from the launch arguments, and a JSON file
 * that QSettings reads and writes through the two functions registered here. object() asks the
 * overrides first, then the file. Writes and removals touch the file alone, so an overridden key
 * goes on reading as its override until the process ends.
 */
#include "platform/SettingsUserDefaults.h"

#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

bool readJson(QIODevice &device, QSettings::SettingsMap &map)
{
    const QByteArray data = device.readAll();
    // A blank file counts as empty settings, while broken JSON or a top level that is no object
    // makes QSettings report a format error.
    if (data.trimmed().isEmpty())
        return true;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    map = document.object().toVariantMap();
    return true;
}

bool writeJson(QIODevice &device, const QSettings::SettingsMap &map)
{
    return device.write(QJsonDocument(QJsonObject::fromVariantMap(map)).toJson()) >= 0;
}

QString defaultFilePath()
{
    // Nothing is stored through this object; it only yields the platform's per-user settings path,
    // whose ".ini" ending then becomes ".json".
    const QSettings probe(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Partwise"), QStringLiteral("Partwise"));
    QString path = probe.fileName();
    path.chop(QStringLiteral(".ini").size());
    return path + QStringLiteral(".json");
}

} // namespace

QSettings::Format SettingsUserDefaults::jsonFormat()
{
    // Each registration takes a new format slot, so the static keeps it to one per process.
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("json"), readJson, writeJson);
    return format;
}

SettingsUserDefaults::SettingsUserDefaults(const QStringList &arguments, const QString &filePath)
    : m_settings(filePath.isEmpty() ? defaultFilePath() : filePath, jsonFormat())
    , m_overrides(parseArgumentOverrides(arguments))
{
}

QVariant SettingsUserDefaults::object(const QString &key) const
{
    if (const auto it = m_overrides.constFind(key); it != m_overrides.cend())
        return *it;
    return m_settings.value(key);
}

void SettingsUserDefaults::setObject(const QString &key, const QVariant &value)
{
    m_settings.setValue(key, value);
    // Writes the change to disk now instead of at QSettings' next automatic sync.
    m_settings.sync();
}

void SettingsUserDefaults::remove(const QString &key)
{
    m_settings.remove(key);
    m_settings.sync();
}

QHash<QString, QVariant> SettingsUserDefaults::parseArgumentOverrides(const QStringList &arguments)
{
    static const QRegularExpression keyPattern(QStringLiteral("^-[A-Za-z_][A-Za-z0-9_]*$"));
    QHash<QString, QVariant> overrides;
    // Starts after the program name and stops where no value can follow a key.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (!keyPattern.match(arguments[i]).hasMatch())
            continue;
        const QString key = arguments[i].mid(1);
        // The value is consumed even when it looks like a key: "-a -b 1" stores "-b" under a and
        // skips the 1. Of repeated keys the last wins.
        const QString text = arguments[++i];
        const QString lower = text.toLower();
        bool isInteger = false;
        const qint64 number = text.toLongLong(&isInteger);
        if (lower == u"yes" || lower == u"true")
            overrides.insert(key, true);
        else if (lower == u"no" || lower == u"false")
            overrides.insert(key, false);
        else if (isInteger)
            overrides.insert(key, number);
        else
            overrides.insert(key, text);
    }
    return overrides;
}
