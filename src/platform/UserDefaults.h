#pragma once

#include <QString>
#include <QVariant>

// A persistent key-value store of preferences.
class UserDefaults
{
public:
    virtual ~UserDefaults() = default;

    // The raw stored value; invalid when nothing is stored.
    virtual QVariant object(const QString &key) const = 0;
    virtual void setObject(const QString &key, const QVariant &value) = 0;
    virtual void remove(const QString &key) = 0;

    // A missing or unreadable value reads as false.
    bool boolForKey(const QString &key) const;
    // The stored string, or an empty optional-like null QString when absent or not text.
    QString stringForKey(const QString &key) const;

    void setBool(const QString &key, bool value) { setObject(key, value); }
    void setInteger(const QString &key, qint64 value) { setObject(key, value); }
    void setString(const QString &key, const QString &value) { setObject(key, value); }
};
