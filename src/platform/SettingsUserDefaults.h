#pragma once

#include "platform/UserDefaults.h"

#include <QHash>
#include <QSettings>
#include <QStringList>

// UserDefaults over QSettings, stored as typed JSON so that numbers, booleans and text
// read back as what was written. Launch arguments "-KEY VALUE" override a key for this run only.
class SettingsUserDefaults : public UserDefaults
{
public:
    explicit SettingsUserDefaults(const QStringList &arguments = {}, const QString &filePath = {});

    QVariant object(const QString &key) const override;
    void setObject(const QString &key, const QVariant &value) override;
    void remove(const QString &key) override;

    // "-KEY VALUE" pairs of a command line; YES/NO and true/false become booleans, whole numbers integers.
    static QHash<QString, QVariant> parseArgumentOverrides(const QStringList &arguments);

private:
    static QSettings::Format jsonFormat();

    QSettings m_settings;
    QHash<QString, QVariant> m_overrides;
};
