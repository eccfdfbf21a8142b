#pragma once

#include "processing/split/SplitProgress.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

// Shows a split's progress on a stream: on a terminal one line redrawn in place and cut to the
// terminal's width; otherwise (a file, a pipe, TERM=dumb) a plain line per part and per tenth.
class ProgressLine
{
public:
    explicit ProgressLine(FILE *stream);

    void update(const SplitProgress &progress);
    // Ends the redrawn line so that later output starts on a fresh one.
    void finish();

    // "0:42", "1:02:03"; "--:--" when nothing can be estimated yet.
    static QString timeLeftText(qint64 elapsedMilliseconds, double fraction);

private:
    QString text(const SplitProgress &progress, int barWidth) const;
    int terminalWidth() const;

    FILE *m_stream;
    bool m_redraw;
    bool m_drawn = false;
    QElapsedTimer m_clock;
    qint64 m_lastPart = 0;
    int m_lastTenth = -1;
};
