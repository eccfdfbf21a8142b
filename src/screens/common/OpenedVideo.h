#pragma once

#include <QStringList>
#include <QUrl>

// A video the app was asked to open from outside (named on the command line), held until the
// first video selection screen takes it and runs it through its import and checks.
class OpenedVideo
{
public:
    // The first argument after the program name that is neither a "-KEY" launch option nor its value.
    static QUrl fromArguments(const QStringList &arguments);

    void set(const QUrl &location) { m_location = location; }
    bool isPending() const { return !m_location.isEmpty(); }
    // The pending video, once; empty afterwards.
    QUrl take() { return std::exchange(m_location, QUrl()); }

private:
    QUrl m_location;
};
