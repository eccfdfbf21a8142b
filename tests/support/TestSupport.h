#pragma once

#include <QByteArray>
#include <QString>

namespace testsupport {

// Runs a command line (used by tests to make fixture videos with the ffmpeg tool); true on exit code 0.
bool run(const QString &program, const QStringList &arguments, QString *output = nullptr);

// The bytes of a file; empty when it cannot be read.
QByteArray fileContents(const QString &path);

} // namespace testsupport
