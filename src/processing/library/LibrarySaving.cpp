/*
 * Checks that the parts exist, asks for leave to add them, and hands the library one batch of
 * requests with rising creation dates. Failed checks of the files complete inside the call, while
 * later outcomes go through finish to the main thread. The callbacks hold copies of what they
 * need, not the LibrarySaving object itself.
 */
#include "processing/library/LibrarySaving.h"

#include "base/MainThread.h"
#include "platform/PhotoLibrary.h"
#include "processing/ProcessingLog.h"

#include <QFileInfo>
#include <QTimeZone>

#include <algorithm>

QList<QDateTime> LibrarySaving::creationDates(const QDateTime &now, qsizetype count)
{
    if (count < 1 || !now.isValid())
        return {};
    const QDateTime midnight = now.date().startOfDay(now.timeZone());
    // A start of day later than now would give a negative span; clamped to 0, it makes all dates
    // equal now.
    const double elapsedMs = double(std::max<qint64>(0, midnight.msecsTo(now)));
    // Three videos at noon get steps of 1000 ms: 11:59:58, 11:59:59 and 12:00:00. At 1.5 s past
    // midnight the step is 1500 / 3 = 500 ms, giving 0.5, 1.0 and 1.5 s.
    const double stepMs = std::min(1000.0, elapsedMs / double(std::max<qsizetype>(count, 1)));
    QList<QDateTime> dates;
    dates.reserve(count);
    // Counted back from now, so that the last date is exactly now and rounding never moves one
    // before midnight.
    for (qsizetype index = 0; index < count; ++index)
        dates.append(now.addMSecs(-qRound64(stepMs * double(count - 1 - index))));
    return dates;
}

void LibrarySaving::save(const QList<QUrl> &urls, Completion completion, const PhotoLibrary::Album &album) const
{
    QStringList paths;
    for (const QUrl &url : urls) {
        if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isFile()) {
            qCWarning(lcProcessing) << "Video part not found:" << url.toString();
            completion(base::errors::make(base::Error::MissingVideoPart));
            return;
        }
        paths.append(url.toLocalFile());
    }
    if (paths.isEmpty()) {
        completion(base::errors::make(base::Error::MissingVideoPart));
        return;
    }

    // Answers come from the library's threads; every outcome is handed over on the main thread.
    const auto finish = [completion](base::Result<QStringList> result) {
        base::postToMainThread([completion, result = std::move(result)] { completion(result); });
    };
    PhotoLibrary *library = m_photoLibrary;
    if (!library) {
        finish(base::errors::make(base::Error::LibraryAccessDenied));
        return;
    }
    library->requestAddOnlyAuthorization([library, album, paths, clock = m_clock, finish](PhotoLibrary::AuthorizationStatus status) {
        if (status != PhotoLibrary::AuthorizationStatus::authorized
            && status != PhotoLibrary::AuthorizationStatus::limited) {
            finish(base::errors::make(base::Error::LibraryAccessDenied));
            return;
        }
        // The clock is read only once access is granted, so the dates end at the time of adding,
        // however long the answer took.
        const QList<QDateTime> dates = creationDates(clock(), paths.size());
        QList<PhotoLibrary::CreationRequest> requests;
        for (qsizetype index = 0; index < paths.size(); ++index)
            requests.append({paths.at(index), dates.at(index)});
        library->performChanges(album, requests, finish);
    });
}
