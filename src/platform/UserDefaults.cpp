/*
 * Typed readers over the raw value that object() returns, so a subclass supplies storage and these
 * rules stay the same.
 */
#include "platform/UserDefaults.h"

bool UserDefaults::boolForKey(const QString &key) const
{
    const QVariant value = object(key);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toDouble() != 0.0;
    case QMetaType::QString: {
        // Launch arguments and hand-edited settings files hold text.
        const QString text = value.toString().trimmed().toLower();
        return text == u"yes" || text == u"true" || text.toDouble() != 0.0;
    }
    default:
        return false;
    }
}

QString UserDefaults::stringForKey(const QString &key) const
{
    const QVariant value = object(key);
    // Numbers and booleans are not converted to text.
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}
