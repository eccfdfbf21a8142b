#pragma once

#include <QVariant>

// Version facts of the running build.
class AppInfo
{
public:
    virtual ~AppInfo() = default;
    // Marketing version, e.g. "2.3"; invalid when unknown.
    virtual QVariant shortVersion() const = 0;
    // Build number, e.g. "41"; invalid when unknown. Usually text.
    virtual QVariant buildVersion() const = 0;
};

// The version and build number CMake compiled in.
class BuildAppInfo : public AppInfo
{
public:
    QVariant shortVersion() const override { return QStringLiteral(PARTWISE_VERSION); }
    QVariant buildVersion() const override { return QStringLiteral(PARTWISE_BUILD_NUMBER); }
};
