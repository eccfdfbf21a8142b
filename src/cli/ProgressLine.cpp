/*
 * Renders a split's progress as text and writes it to a stream. The constructor settles once
 * whether the stream can be redrawn, and update() then either overwrites one terminal line or
 * prints a new plain line when the part or the tenth changes. Both ways build their text from the
 * same fraction and from a clock that starts at construction, so the time left counts from there
 * and not from the first update. Call finish() after the last update and before other output.
 */
#include "cli/ProgressLine.h"

#include "cli/CommandLine.h"

#include <QByteArray>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

bool isSmartTerminal(FILE *stream)
{
    if (!isatty(fileno(stream)))
        return false;
    const char *term = std::getenv("TERM");
    return term && *term && std::strcmp(term, "dumb") != 0;
}

} // namespace

ProgressLine::ProgressLine(FILE *stream)
    : m_stream(stream), m_redraw(isSmartTerminal(stream))
{
    m_clock.start();
}

QString ProgressLine::timeLeftText(qint64 elapsedMilliseconds, double fraction)
{
    // Written as a negated comparison so that a NaN fraction also ends here; it keeps the division
    // below away from zero too.
    if (!(fraction > 0.005) || elapsedMilliseconds < 1000)
        return QStringLiteral("--:--");
    // Assumes steady speed: 30 s spent on a fraction of 0.25 gives 30 * 0.75 / 0.25 = 90 s, shown
    // as "1:30".
    const double remaining = double(elapsedMilliseconds) / 1000.0 * (1.0 - std::min(fraction, 1.0)) / fraction;
    const qint64 seconds = qint64(std::llround(remaining));
    const qint64 hours = seconds / 3600;
    // Minutes are padded only behind an hour: 3723 s becomes "1:02:03", while 42 s becomes "0:42".
    const QString minutesAndSeconds = QStringLiteral("%1:%2")
                                          .arg(hours > 0 ? QStringLiteral("%1").arg((seconds / 60) % 60, 2, 10, QChar(u'0'))
                                                         : QString::number(seconds / 60))
                                          .arg(seconds % 60, 2, 10, QChar(u'0'));
    return hours > 0 ? QStringLiteral("%1:%2").arg(hours).arg(minutesAndSeconds) : minutesAndSeconds;
}

QString ProgressLine::text(const SplitProgress &progress, int barWidth) const
{
    // Rounded down, so 100% appears only once the fraction really reaches 1.
    const int percent = int(std::floor(progress.fractionCompleted * 100.0));
    // "~": where cuts move, the count is an estimate until the last part is under way.
    QString line = (progress.totalIsEstimate ? cli::tr("Part %1/~%2 ") : cli::tr("Part %1/%2 "))
                       .arg(progress.currentPart)
                       .arg(progress.totalParts);
    if (barWidth > 0) {
        const int filled = int(std::floor(progress.fractionCompleted * barWidth));
        line += u'[' + QString(filled, u'#') + QString(barWidth - filled, u'-') + QStringLiteral("] ");
    }
    line += cli::tr("%1%  %2 left").arg(percent, 3).arg(timeLeftText(m_clock.elapsed(), progress.fractionCompleted));
    return line;
}

int ProgressLine::terminalWidth() const
{
    // The width is asked for at each redraw, so a resized terminal is followed; 80 columns stand
    // in when the stream reports none.
    winsize size{};
    if (ioctl(fileno(m_stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

void ProgressLine::update(const SplitProgress &progress)
{
    if (m_redraw) {
        const int width = terminalWidth();
        // Measured without a bar first. The 4 columns taken off are the bar's two brackets, its
        // space and one free column: at width 80, a text of 60 leaves a bar of 16, while a text of
        // 70 leaves 6, which is under 10 and dropped.
        const int textWidth = int(text(progress, 0).size());
        const int barWidth = std::clamp(width - textWidth - 4, 0, 40);
        QString line = text(progress, barWidth >= 10 ? barWidth : 0);
        // The last column stays empty, because a line that wrapped would make the carriage return
        // go back to the wrong row.
        if (line.size() >= width)
            line.truncate(std::max(width - 1, 0));
        // The carriage return goes to the line's start, and the escape sequence erases what a
        // longer earlier text left behind.
        const QByteArray bytes = "\r" + line.toLocal8Bit() + "\x1b[K";
        std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), m_stream);
        std::fflush(m_stream);
        m_drawn = true;
        return;
    }
    const int tenth = int(std::floor(progress.fractionCompleted * 10.0));
    // At most one line per part and tenth: 0.31 and 0.38 of the same part both give tenth 3, so
    // the second prints nothing.
    if (progress.currentPart == m_lastPart && tenth == m_lastTenth)
        return;
    m_lastPart = progress.currentPart;
    m_lastTenth = tenth;
    const QByteArray bytes = text(progress, 0).toLocal8Bit() + "\n";
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), m_stream);
    std::fflush(m_stream);
}

void ProgressLine::finish()
{
    if (m_redraw && m_drawn) {
        std::fputc('\n', m_stream);
        std::fflush(m_stream);
    }
    m_drawn = false;
}
