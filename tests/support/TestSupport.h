#pragma once

#include <QByteArray>
#include <QString>

class QQuickWindow;

namespace testsupport {

// Runs a command line (used by tests to make fixture videos with the ffmpeg tool); true on exit code 0.
bool run(const QString &program, const QStringList &arguments, QString *output = nullptr);

// The clip the tests that split a real file start from, made with the ffmpeg tool: 5 s of testsrc
// at `size` and 30 fps, H.264 with a keyframe every second, and a 440 Hz tone in AAC. True on
// success; the tool's messages otherwise go to `log`.
bool makeClip(const QString &path, const QString &size, QString *log);

// The bytes of a file; empty when it cannot be read.
QByteArray fileContents(const QString &path);

// Every place the app reads or writes from the home folder's point of view, inside `home`; no
// session service of the machine takes part, and file dialogs are Qt Quick's own. Before the
// application reads any location.
void useHomeFolder(const QString &home);

// The app's window (the whole app started in the test's process), or nullptr.
QQuickWindow *appWindow();

} // namespace testsupport
