/*
 * Leads the user from picking a video to the parts screen. A recording, a chosen file or a dropped
 * one replaces the earlier source, is copied by the engine, checked for its length and then opens
 * the quality dialog; the chosen quality starts the split, whose completion pushes a route or
 * shows an error. Several videos use the same import and split steps, but a VideoBatch drives them
 * and calls back into this class. The flags for camera, gallery, loading and processing decide
 * which entry points respond, so the order in which callbacks clear them matters. Texts, counts
 * and button states are computed on demand from the engine and the dialog's choices, and signals
 * tell the view when to read them again.
 */
#include "screens/select_video/SelectVideoViewModel.h"

#include "app/state/AppEnvironment.h"
#include "app/navigation/Route.h"
#include "app/navigation/Router.h"
#include "base/MainThread.h"
#include "platform/CameraPermission.h"
#include "platform/CaptureAuthorization.h"
#include "screens/common/OpenedVideo.h"

#include <QFile>
#include <QLocale>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcSelectVideo, "partwise.selectvideo")

namespace {
// Seconds, inclusive: a video of 1.0 s is accepted, one of 0.99 s is refused as too short.
constexpr double minimumDuration = 1.0;
// Qualities are passed around as raw values 0 to 3. The lists in qualityButtonLabels() and
// sizeLimitProblem() are indexed by them, so both need an entry for each value below this count.
constexpr int qualityCount = 4;
constexpr int originalQuality = 0;
} // namespace

SelectVideoViewModel::SelectVideoViewModel(QObject *parent)
    : QObject(parent)
{
}

SelectVideoViewModel::~SelectVideoViewModel()
{
    // A copy in flight is of no use to anyone once the screen is gone.
    if (m_isLoadingVideo)
        cancelLoading();
}

void SelectVideoViewModel::setEnvironment(AppEnvironment *environment)
{
    if (m_environment == environment)
        return;
    m_environment = environment;
    emit environmentChanged();
    // The texts come from the environment's engine.
    emit platformChanged();
    // The seconds have not changed, but partLengthText shares this signal and its wording comes
    // from the engine.
    emit cutPartSecondsChanged();
}

SplitEngine *SelectVideoViewModel::engine() const
{
    if (m_injectedEngine)
        return m_injectedEngine;
    // The environment is held by a QPointer, which reads null once that object is destroyed; the
    // title and length texts are then empty.
    return m_environment ? m_environment->splitEngine() : nullptr;
}

CaptureAuthorization *SelectVideoViewModel::captureAuthorization() const
{
    return m_environment ? &m_environment->captureAuthorization() : nullptr;
}

void SelectVideoViewModel::setPlatform(int platform)
{
    if (m_platform == platform)
        return;
    m_platform = platform;
    emit platformChanged();
}

void SelectVideoViewModel::setCutPartSeconds(double seconds)
{
    if (!m_choices.setPartLength(seconds))
        return;
    emit cutPartSecondsChanged();
    emit importedVideoChanged(); // the dialog's message counts parts of this length
}

QString SelectVideoViewModel::partLengthText() const
{
    const SplitEngine *splitEngine = engine();
    return splitEngine ? splitEngine->abbreviatedDurationText(m_choices.partLength()) : QString();
}

QString SelectVideoViewModel::platformTitle() const
{
    const SplitEngine *splitEngine = engine();
    return splitEngine ? splitEngine->platformTitle(m_platform) : QString();
}

QString SelectVideoViewModel::platformSymbolName() const
{
    const SplitEngine *splitEngine = engine();
    return splitEngine ? splitEngine->platformSymbolName(m_platform) : QString();
}

QUrl SelectVideoViewModel::videosFolder()
{
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::MoviesLocation));
}

QVariant SelectVideoViewModel::importedFileSizeValue() const
{
    return m_importedFileSize ? QVariant::fromValue(*m_importedFileSize) : QVariant();
}

QString SelectVideoViewModel::qualityDialogNote() const
{
    QStringList notes;
    if (m_sourceNotes.dropsBitmapSubtitles)
        notes << tr("Bitmap subtitles can't be kept in the parts.");
    if (m_sourceNotes.dropsUnreadableSubtitles)
        notes << tr("Subtitles in an unknown format can't be kept in the parts.");
    if (m_sourceNotes.dropsFurtherVideo)
        notes << tr("Only the first video track is kept in the parts.");
    if (m_sourceNotes.dropsDataTracks)
        notes << tr("Timecode and sensor data tracks can't be kept in the parts.");
    if (m_sourceNotes.dropsAttachments)
        notes << tr("Attached files (fonts, cover pictures) can't be kept in the parts.");
    if (m_sourceNotes.originalKeepsPreRoll)
        notes << tr("Original: Plays exactly in apps that honour edit lists.");
    // The notes are joined by a space into one paragraph, so each has to be a complete sentence in
    // every translation.
    return notes.join(u' ');
}

void SelectVideoViewModel::setSourceNotes(const SourceNotes &notes)
{
    // The notes of the last readable import stay until another readable one replaces them;
    // clearForNewSource() leaves them alone.
    if (m_sourceNotes == notes)
        return;
    m_sourceNotes = notes;
    emit qualityDialogNoteChanged();
}

QString SelectVideoViewModel::qualityDialogMessage() const
{
    const SplitEngine *splitEngine = engine();
    if (!splitEngine)
        return {};
    const QString partLength = splitEngine->abbreviatedDurationText(m_choices.partLength());
    // The count by length alone. It stands when there is no limit, and also when the limit serves
    // none of the offered qualities.
    qint64 count = splitEngine->partCount(m_importedDuration, m_choices.partLength());
    // Two cases become 0 here: no limit chosen, and typed text that is not a size.
    const qint64 limit = sizeLimit().value_or(0);
    if (limit > 0) {
        // The fewest any offered quality is expected to give: a count true of all of them.
        std::optional<qint64> fewest;
        // The first served quality supplies the starting value through value_or(). With estimates
        // of 5, 4, 3 and 2 parts for qualities 0 to 3, the result is 2; if the limit can't serve
        // quality 3, it is 3. An original that was refused for this video is left out, since the
        // dialog no longer offers it.
        for (int quality = 0; quality < qualityCount; ++quality)
            if ((quality != originalQuality || isOriginalAvailable()) && limitServes(quality))
                fewest = std::min(fewest.value_or(estimatedPartCount(quality)), estimatedPartCount(quality));
        count = fewest.value_or(count);
    }
    // The batch case comes first because the count describes only the one video whose duration was
    // stored. A count of 0 or 1 reads as a single part.
    QString firstLine;
    if (m_batch)
        firstLine = tr("%n videos, each split into parts of up to %1.", nullptr, m_batch->size()).arg(partLength);
    else if (count < 2)
        firstLine = tr("Your video fits in a single part.");
    else if (limit > 0)
        firstLine = tr("Split into %n or more parts of up to %1, each under %2.", nullptr, int(count))
                        .arg(partLength, splitEngine->fileSizeText(limit));
    else
        firstLine = tr("Split into %n parts of up to %1 each.", nullptr, int(count)).arg(partLength);
    // A unit's abbreviation may end in a full stop of its own ("1 Min."): it ends the sentence too.
    if (firstLine.endsWith(QLatin1String("..")) && !firstLine.endsWith(QLatin1String("...")))
        firstLine.chop(1);
    const QString message =
        firstLine + QStringLiteral("\n\n")
        + tr("All split videos will be prepared at this quality. Export will be ready immediately afterward.");
    // A refused original quality reopens this dialog, so the reason for it goes above the usual
    // text.
    return m_originalRefusal.isEmpty() ? message : m_originalRefusal + QStringLiteral("\n\n") + message;
}

QStringList SelectVideoViewModel::qualityButtonLabels() const
{
    // The order is that of the raw values: 0 is the original, 3 the smallest. The loop below
    // appends to these entries by index.
    QStringList labels{tr("Original (Preserve HDR/Dolby Vision)"), tr("Full HD (1080p)"), tr("HD (720p)"),
                       tr("Small (540p)")};
    const SplitEngine *splitEngine = engine();
    if (!splitEngine)
        return labels;
    const qint64 limit = sizeLimit().value_or(0);
    for (int quality = 0; quality < qualityCount; ++quality) {
        // With a limit that bounds the parts, the limit is their size; otherwise the original
        // shows the whole video's.
        if (limit > 0 && !limitServes(quality)) {
            labels[quality] += QStringLiteral(" · ") + tr("limit too small");
            continue;
        }
        // Several videos: each is planned alone when its turn comes; one video's count would mislead.
        const PartForecast::Forecast expected = m_batch ? PartForecast::Forecast{} : forecast(quality);
        // Only a limit that really adds cuts puts a count on the button. With an estimate of 7
        // parts and a limit shown as "16 MB", the 720p button reads "HD (720p) · about 7 parts ≤
        // 16 MB"; an exact figure drops the "about".
        if (limit > 0 && expected.limitCuts) {
            const QString size = splitEngine->fileSizeText(limit);
            labels[quality] += QStringLiteral(" · ")
                               + (expected.isEstimate ? tr("about %1 parts ≤ %2").arg(expected.partCount).arg(size)
                                                      : tr("%1 parts ≤ %2").arg(expected.partCount).arg(size));
        } else if (quality == originalQuality && m_importedFileSize) {
            // Reached without a limit, and also when the limit adds no cuts. In a batch the size
            // is empty by the time the dialog opens (see prepare()), so no single video's size is
            // shown for them all.
            labels[quality] += QStringLiteral(" · ~") + splitEngine->fileSizeText(*m_importedFileSize);
        }
    }
    return labels;
}

// --- Size limit and cut mode ---

QStringList SelectVideoViewModel::sizeLimitLabels()
{
    // Same order as SizeLimitChoice (none, sixteenMB, twentyFiveMB, custom), so a label's index is
    // the value of its choice.
    return {tr("None"), tr("16 MB"), tr("25 MB"), tr("Custom")};
}

SplitOptions SelectVideoViewModel::splitOptions(int quality) const
{
    // An unknown raw value becomes the original quality instead of an error. forecast() and
    // startSplit() therefore check the value before they call this.
    return m_choices.options(ExportQualities::fromRawValue(quality).value_or(ExportQuality::original));
}

PartForecast::Forecast SelectVideoViewModel::forecast(int quality) const
{
    const SplitEngine *splitEngine = engine();
    if (!splitEngine || !ExportQualities::fromRawValue(quality))
        return {};
    // Nothing is kept between calls. The labels, buttons and message stay in step because they all
    // ask here and are all read again on importedVideoChanged.
    return splitEngine->forecast(splitOptions(quality), m_importedDuration);
}

qint64 SelectVideoViewModel::estimatedPartCount(int quality) const
{
    // A forecast that doesn't hold has no usable count, so the count by length alone takes its
    // place.
    const PartForecast::Forecast expected = forecast(quality);
    if (expected.holds)
        return expected.partCount;
    const SplitEngine *splitEngine = engine();
    return splitEngine ? splitEngine->partCount(m_importedDuration, m_choices.partLength()) : 0;
}

bool SelectVideoViewModel::limitServes(int quality) const
{
    const std::optional<qint64> limit = sizeLimit();
    // An empty limit (typed text that is not a size) serves no quality, so every button is
    // disabled until the text can be read. A limit of 0 means none was chosen and serves them all.
    // A positive one needs a forecast that holds for this video.
    return limit && (*limit == 0 || forecast(quality).holds);
}

QVariantList SelectVideoViewModel::qualityButtonsEnabled() const
{
    QVariantList enabled;
    // Tells only what the size limit allows. An original refused for its format is reported by
    // isOriginalAvailable, and startSplit() tests both.
    for (int quality = 0; quality < qualityCount; ++quality)
        enabled.append(limitServes(quality));
    return enabled;
}

QString SelectVideoViewModel::sizeLimitProblem() const
{
    const std::optional<qint64> limit = sizeLimit();
    // Nothing typed yet: the field's example says what to type, and nothing is wrong so far.
    if (!limit)
        return m_choices.isTypedSizeUnreadable() ? tr("Type a size such as 10 MB, 800 kB or 1 GB.") : QString();
    const QStringList names{tr("Original"), tr("Full HD"), tr("HD"), tr("Small")};
    QStringList refused;
    bool anyServed = false;
    for (int quality = 0; quality < qualityCount; ++quality) {
        // An original that is no longer offered must not count as served: otherwise the message
        // would advise another quality when none of the offered ones works.
        if (quality == originalQuality && !isOriginalAvailable())
            continue;
        if (limitServes(quality))
            anyServed = true;
        else
            refused.append(names[quality]);
    }
    const SplitEngine *splitEngine = engine();
    // Without a limit, limitServes() is true for each quality, so nothing was refused and the
    // function ends here; the texts below always speak of a positive size.
    if (refused.isEmpty() || !splitEngine)
        return {};
    const QString size = splitEngine->fileSizeText(*limit);
    if (!anyServed)
        return tr("Parts under %1 can't hold one second of this video. Choose a larger size.").arg(size);
    // Only the qualities that fail are named. If the limit is too small for the original and Full
    // HD but serves the other two, those two names are joined in the manner of the user's locale.
    return tr("Parts under %1 can't hold one second of this video at %2. Choose a larger size or another quality.")
        .arg(size, QLocale().createSeparatedList(refused));
}

void SelectVideoViewModel::chooseSizeLimit(int choice)
{
    // A false return means there is nothing to announce, so neither signals nor a new measurement
    // follow. The three setters below work the same way.
    if (m_choices.chooseSizeLimit(choice))
        splitChoiceHasChanged();
}

void SelectVideoViewModel::setCustomSizeLimitText(const QString &text)
{
    if (m_choices.setCustomSizeLimitText(text))
        splitChoiceHasChanged();
}

void SelectVideoViewModel::setCutsAtPause(bool on)
{
    if (m_choices.setCutsAtPause(on))
        splitChoiceHasChanged();
}

void SelectVideoViewModel::setCutsAtKeyframes(bool on)
{
    // Both cut switches are notified by splitChoiceChanged, so the view also reads the other one
    // again when turning this on turns that one off.
    if (m_choices.setCutsAtKeyframes(on))
        splitChoiceHasChanged();
}

void SelectVideoViewModel::splitChoiceHasChanged()
{
    emit splitChoiceChanged();
    emit importedVideoChanged();   // the dialog's counts, sizes and buttons
    // Comes after the signals, so the dialog first shows the forecast as it stands and is
    // refreshed as figures arrive.
    measureForecasts();
}

// With a size limit, the scaled qualities' counts come from what their encoder writes for this
// video, measured while the dialog shows "about" counts; each figure that arrives refreshes them.
void SelectVideoViewModel::measureForecasts()
{
    SplitEngine *splitEngine = engine();
    // Measuring is worthwhile only for a single video, in an open dialog, with a positive limit.
    // This is also called when the dialog closes, and the test of the presented flag makes that
    // call do nothing.
    if (!splitEngine || !m_isQualityDialogPresented || m_batch || m_isProcessing || sizeLimit().value_or(0) <= 0)
        return;
    splitEngine->measureForecasts(base::guarded(this, [this] { emit importedVideoChanged(); }));
}

QString SelectVideoViewModel::progressDetail() const
{
    // While a batch waits for its quality, neither flag is set; the code then falls through to the
    // single-video form, which is empty as long as there is no progress.
    if (m_batch && (m_isProcessing || m_isLoadingVideo)) {
        if (!m_splitProgress)
            return tr("Video %1 of %2").arg(m_batch->position()).arg(m_batch->size());
        // Each arg() replaces the lowest-numbered marker left. Translations may move the markers
        // about, but the calls have to stay in the order position, size, part, total.
        return (m_splitProgress->totalIsEstimate ? tr("Video %1 of %2 · Part %3 of about %4")
                                                 : tr("Video %1 of %2 · Part %3 of %4"))
            .arg(m_batch->position())
            .arg(m_batch->size())
            .arg(m_splitProgress->currentPart)
            .arg(m_splitProgress->totalParts);
    }
    if (!m_splitProgress)
        return {};
    return (m_splitProgress->totalIsEstimate ? tr("Part %1 of about %2") : tr("Part %1 of %2"))
        .arg(m_splitProgress->currentPart)
        .arg(m_splitProgress->totalParts);
}

double SelectVideoViewModel::fractionCompleted() const
{
    // A video that has not reported yet counts as 0. In a batch this is the share of the current
    // video only, which the batch turns into a share of the whole run.
    const double fraction = m_splitProgress ? m_splitProgress->fractionCompleted : 0.0;
    return m_batch ? m_batch->fractionCompleted(fraction) : fraction;
}

bool SelectVideoViewModel::isBusy() const
{
    // The gallery is left out, so the import functions test it themselves. An open quality dialog
    // does not count as busy either: a new source may replace the video it asks about.
    return m_isLoadingVideo || m_isProcessing || m_isCameraPresented;
}

void SelectVideoViewModel::clearForNewSource()
{
    if (SplitEngine *splitEngine = engine())
        splitEngine->removeAllFiles();
    setOriginalRefusal({});
    // Only the first flag says that the video is gone. The old duration and size are passed back
    // in and mean nothing until the next import sets them.
    setImportedVideo(false, m_importedDuration, m_importedFileSize);
    m_batch.reset();
}

void SelectVideoViewModel::appear()
{
    OpenedVideo *opened = m_environment ? m_environment->openedVideo() : nullptr;
    // take() is called only when the import can begin, so a video that finds the screen busy stays
    // pending for a later appear().
    if (opened && opened->isPending() && !isBusy())
        importVideo(opened->take());
}

// --- Camera ---

void SelectVideoViewModel::chooseCamera()
{
    CaptureAuthorization *authorization = captureAuthorization();
    if (isBusy() || !authorization)
        return;
    CameraPermission::requestAccess(*authorization, base::guarded(this, [this, authorization](const CameraPermission::Status &status) {
        if (!status.isAuthorized()) {
            setActiveAlert(Alert{AlertKind::settings, status.message});
            return;
        }
        if (!authorization->isCameraAvailable()) {
            setActiveAlert(Alert{AlertKind::unsupportedFile, tr("You don't have camera")});
            return;
        }
        // Cleared only after access was granted and a camera found, so a refusal leaves the
        // earlier video and its files as they were.
        clearForNewSource();
        setCameraPresented(true);
    }));
}

void SelectVideoViewModel::cameraPicked(const QUrl &location)
{
    // An answer from a page that is no longer presented is ignored, so one recording can't be
    // loaded twice.
    if (!m_isCameraPresented)
        return;
    setCameraPresented(false);
    loadIntoWorkingCopy(location, Source::camera,
                        [this](const base::Result<ImportedVideo> &result) { finishLoading(result, Source::camera); });
}

void SelectVideoViewModel::cameraCancelledOrFailed()
{
    setCameraPresented(false);
}

void SelectVideoViewModel::cameraDismissed()
{
    setCameraPresented(false);
    // The page may be dismissed before or after the copy has ended. Both ends call
    // offerQualityDialog(), which does nothing until the video is there and nothing covers the
    // screen.
    offerQualityDialog();
}

// --- Library ---

void SelectVideoViewModel::chooseGallery()
{
    if (isBusy())
        return;
    // Unlike the camera, the gallery clears before it opens: closing the file dialog without a
    // choice leaves no imported video.
    clearForNewSource();
    setGalleryPresented(true);
}

void SelectVideoViewModel::galleryPicked(const QUrl &location)
{
    if (!m_isGalleryPresented)
        return;
    setGalleryPresented(false);
    if (location.isEmpty())
        return;
    loadIntoWorkingCopy(location, Source::library,
                        [this](const base::Result<ImportedVideo> &result) { finishLoading(result, Source::library); });
}

void SelectVideoViewModel::galleryPickedFiles(const QList<QUrl> &locations)
{
    if (locations.size() < 2) {
        // value(0) of an empty list is an empty URL, for which galleryPicked() only closes the
        // dialog.
        galleryPicked(locations.value(0));
        return;
    }
    if (!m_isGalleryPresented)
        return;
    setGalleryPresented(false);
    startBatch(locations);
}

void SelectVideoViewModel::galleryDismissed()
{
    setGalleryPresented(false);
}

bool SelectVideoViewModel::importVideo(const QUrl &location)
{
    if (isBusy() || m_isGalleryPresented || location.isEmpty())
        return false;
    // The open dialog asks about the video that is about to be cleared, so it closes first.
    setQualityDialogPresented(false);
    clearForNewSource();
    loadIntoWorkingCopy(location, Source::library,
                        [this](const base::Result<ImportedVideo> &result) { finishLoading(result, Source::library); });
    // True means that the request was accepted. Whether the video can be split is known only in
    // finishLoading().
    return true;
}

bool SelectVideoViewModel::importVideos(const QList<QUrl> &locations)
{
    // An empty list ends here too: value(0) is then an empty URL, which importVideo() answers with
    // false.
    if (locations.size() < 2)
        return importVideo(locations.value(0));
    if (isBusy() || m_isGalleryPresented)
        return false;
    setQualityDialogPresented(false);
    clearForNewSource();
    startBatch(locations);
    return true;
}

// --- Import and checks ---

void SelectVideoViewModel::loadIntoWorkingCopy(const QUrl &location, Source source, Imported then)
{
    SplitEngine *splitEngine = engine();
    if (!splitEngine)
        return;
    setLoadingVideo(true);
    // Cleared before the import is handed over, so that a cancel of an earlier copy can't end this
    // one.
    m_loadCancelled = false;
    // A recording is a temporary file of our own: once copied (or refused) it is only in the way.
    const bool removesSource = source == Source::camera && location.isLocalFile();
    splitEngine->importSource(
        location, base::guarded(this, [this, location, removesSource, then = std::move(then)](
                                          const base::Result<ImportedVideo> &result) {
            if (removesSource)
                QFile::remove(location.toLocalFile());
            // Must come before then(): offerQualityDialog() refuses to open while a video is
            // loading, and in a batch the callback may lead straight to the next copy, which sets
            // the flag again.
            setLoadingVideo(false);
            // Reads and clears the flag in one step, so the state is settled before the callback
            // runs.
            if (std::exchange(m_loadCancelled, false))
                then(base::errors::cancelled());
            else
                then(result);
        }));
}

void SelectVideoViewModel::finishLoading(const base::Result<ImportedVideo> &result, Source source)
{
    // Tested before refusalOf(), which would turn the user's own cancel into an alert.
    if (!result.ok() && result.error().is(base::Error::Cancelled)) {
        qCInfo(lcSelectVideo) << "import cancelled";
        return;
    }
    // Set before the dialog is offered, so that it opens with the notes of this video and not
    // those of the one before.
    if (result.ok())
        setSourceNotes(result.value().notes);
    if (const std::optional<Alert> refusal = refusalOf(result)) {
        qCInfo(lcSelectVideo) << "import from" << (source == Source::camera ? "the camera" : "a file")
                              << "refused:" << refusal->message;
        setActiveAlert(refusal);
    } else {
        setImportedVideo(true, result.value().duration, result.value().fileSize);
    }
    // Also runs after a refusal but opens nothing then, because clearForNewSource() has left
    // m_hasImportedVideo false.
    offerQualityDialog();
}

std::optional<SelectVideoViewModel::Alert> SelectVideoViewModel::refusalOf(const base::Result<ImportedVideo> &imported) const
{
    // The copy failed or is not a video that can be read: the engine's own text says what is
    // wrong (missing, unreadable, no room for the copy, no video...), never the length rule.
    if (!imported.ok())
        return Alert{AlertKind::unsupportedFile, imported.error().description};
    const double duration = imported.value().duration;
    // The minimum alone would let an infinite duration through, hence isfinite(). NaN and negative
    // values are refused as too short as well.
    if (std::isfinite(duration) && duration >= minimumDuration)
        return std::nullopt;
    return Alert{AlertKind::videoTooShort, base::errors::userText(base::Error::VideoTooShort)};
}

void SelectVideoViewModel::offerQualityDialog()
{
    // Several paths end here, in no fixed order. The last one to clear its flag opens the dialog,
    // and a repeated call changes nothing.
    if (m_hasImportedVideo && !m_isCameraPresented && !m_isGalleryPresented && !m_isLoadingVideo)
        setQualityDialogPresented(true);
}

// --- Split ---

void SelectVideoViewModel::dismissQualityDialog()
{
    setQualityDialogPresented(false);
    // Several videos wait for the choice: without one, none is split. A dialog of an earlier video
    // that closes while the first of them is still copied lets them be.
    if (m_batch && m_batch->phase() == VideoBatch::Phase::awaitingChoice)
        m_batch.reset();
}

void SelectVideoViewModel::startSplit(int quality)
{
    SplitEngine *splitEngine = engine();
    if (!splitEngine || m_isProcessing || m_isLoadingVideo || quality < 0 || quality >= qualityCount)
        return;
    // The same two conditions that rule out a button in the dialog, enforced here because the
    // quality arrives from the view as a bare number.
    if ((quality == originalQuality && !isOriginalAvailable()) || !limitServes(quality))
        return;
    // Chosen before the dialog closes: its closing must not let the videos go.
    if (m_batch) {
        m_batch->choose(splitOptions(quality));
        setQualityDialogPresented(false);
        return;
    }
    setQualityDialogPresented(false);
    // The options are fixed at this moment. The quality goes along because finishSplit() needs it
    // for the route and to recognise a failed original.
    runSplit(splitOptions(quality), [this, quality](const base::Result<qint64> &partCount) { finishSplit(partCount, quality); });
}

void SelectVideoViewModel::runSplit(const SplitOptions &options, SplitEnded then)
{
    SplitEngine *splitEngine = engine();
    if (!splitEngine)
        return;
    // Cleared before processing is switched on, so the overlay doesn't open with the figures of
    // the run before.
    setSplitProgress(std::nullopt);
    setProcessing(true);
    splitEngine->split(
        options,
        base::guarded(this, [this](const SplitEngine::Progress &progress) {
            // Progress that arrives after the run has ended is dropped; stored, it would leave
            // hasSplitProgress true with no split running.
            if (m_isProcessing)
                setSplitProgress(progress);
        }),
        base::guarded(this, std::move(then)));
}

void SelectVideoViewModel::finishSplit(const base::Result<qint64> &partCount, int quality)
{
    // Reset first, whatever the outcome. The dialog may be offered again below, and
    // measureForecasts() does nothing while m_isProcessing is set.
    setProcessing(false);
    setSplitProgress(std::nullopt);
    setCancellingSplit(false);
    if (partCount.ok()) {
        if (m_environment)
            m_environment->router()->push(Route::videoParts(partCount.value(), quality));
        return;
    }
    const base::Error &error = partCount.error();
    // The user asked for this, so no error is shown, and the imported video stays available.
    if (error.is(base::Error::Cancelled))
        return;
    // The original quality cannot carry this video: the same dialog offers the scaled ones,
    // instead of sending the user back to choose the file again.
    if (quality == originalQuality && error.is(base::Error::UnsupportedCodec) && m_hasImportedVideo) {
        // Stored before the dialog is offered, so that it opens without the original quality and
        // with the reason at the top.
        setOriginalRefusal(error.description);
        offerQualityDialog();
        return;
    }
    setProcessingError(error.description, true);
}

// --- Several videos ---

void SelectVideoViewModel::startBatch(const QList<QUrl> &locations)
{
    // Steps is a private base, so the conversion is possible only inside this class. It is written
    // out here because make_unique could not do it.
    m_batch = std::make_unique<VideoBatch>(locations, static_cast<VideoBatch::Steps &>(*this));
    connect(m_batch.get(), &VideoBatch::choiceNeeded, this, &SelectVideoViewModel::offerQualityDialog);
    connect(m_batch.get(), &VideoBatch::finished, this, &SelectVideoViewModel::finishBatch);
    // Started only after both connections are made, so a signal sent from within start() is not
    // missed.
    m_batch->start();
}

void SelectVideoViewModel::prepare(const QUrl &source, Prepared done)
{
    // The same checks as in finishLoading(), but a refusal goes to the batch instead of an alert,
    // so the other videos can go on.
    loadIntoWorkingCopy(source, Source::library, [this, done](const base::Result<ImportedVideo> &result) {
        if (result.ok())
            setSourceNotes(result.value().notes);
        if (const std::optional<Alert> refusal = refusalOf(result)) {
            // A copy that succeeded can only be refused for its length, and then there is no error
            // to pass on, so one is made. A failed or cancelled copy hands over its own.
            done(result.ok() ? base::errors::make(base::Error::VideoTooShort) : result.error());
            return;
        }
        // The first video that can be split asks for the quality of them all; the size of one of
        // them would only mislead.
        if (m_batch && !m_batch->choice())
            setImportedVideo(true, result.value().duration, std::nullopt);
        // No error: the video can be split. Called last, because the batch may ask for the quality
        // at once and the dialog needs the duration stored above.
        done(std::nullopt);
    });
}

void SelectVideoViewModel::split(const QUrl &, const SplitOptions &options, Split done)
{
    // m_isProcessing is deliberately left set when one video ends. The overlay then stays up while
    // the next one is copied, and finishBatch() clears the flag for the whole run.
    runSplit(options, [this, done](const base::Result<qint64> &partCount) {
        // Told with the next video's position, so the overlay never shows this one's again.
        m_splitProgress.reset();
        done(partCount);
    });
}

base::Result<QString> SelectVideoViewModel::keep(const QUrl &source, qint64 partCount)
{
    return engine()->keepPartsApart(VideoBatch::nameOf(source), partCount);
}

void SelectVideoViewModel::cancel()
{
    // Loading is tested first because m_isProcessing stays set between the videos of a batch and
    // can't tell a copy from a split.
    if (m_isLoadingVideo)
        cancelLoading();
    else if (SplitEngine *splitEngine = engine())
        splitEngine->cancel();
}

void SelectVideoViewModel::finishBatch()
{
    // Let go once the batch has returned from telling it.
    VideoBatch *batch = m_batch.release();
    // This slot is called by a signal of the batch itself, so it can't be deleted here. It lives
    // until control is back in the event loop, which lets the code below still read its results.
    batch->deleteLater();
    setSplitProgress(std::nullopt);
    setProcessing(false);
    setCancellingSplit(false);
    // Sent without a test: setSplitProgress() is silent when the progress was already empty, yet
    // videoCount and fractionCompleted have changed with the release of m_batch.
    emit splitProgressChanged();   // the videos' count is gone
    // A cancelled run pushes no screen and shows no error, even if some of its videos were already
    // split. The flags are reset before this return so that the screen can be used again.
    if (batch->wasCancelled())
        return;
    if (batch->anySucceeded()) {
        QVariantList videos;
        for (const VideoBatch::VideoResult &result : batch->results()) {
            // Failed videos are listed too. If the second of three fails, the list has three
            // entries in the order of the results: the second holds a name and an error, the
            // others a name, a folder and a part count.
            if (result.kept.ok())
                videos.append(QVariantMap{{QStringLiteral("name"), result.name},
                                          {QStringLiteral("folder"), result.kept.value().folder},
                                          {QStringLiteral("partCount"), result.kept.value().partCount}});
            else
                videos.append(QVariantMap{{QStringLiteral("name"), result.name},
                                          {QStringLiteral("error"), result.kept.error().description}});
        }
        if (m_environment)
            m_environment->router()->push(
                Route::videoParts(batch->totalParts(), int(batch->choice()->quality), videos));
        return;
    }
    qCInfo(lcSelectVideo) << "no video of" << batch->size() << "could be split";
    // As for one video: refused before the quality was asked, or failed in the split.
    if (!batch->choice())
        setActiveAlert(Alert{AlertKind::unsupportedFile, batch->failureText()});
    else
        setProcessingError(batch->failureText(), true);
}

void SelectVideoViewModel::cancelSplit()
{
    SplitEngine *splitEngine = engine();
    if (!m_isProcessing || m_isCancellingSplit || !splitEngine)
        return;
    // Set before the engine is told, since the end of the split may be reported within that call.
    // It stays set until finishSplit() or finishBatch() clears it, so a second press does nothing.
    setCancellingSplit(true);
    // The batch is told instead of the engine, because it decides whether another video follows.
    if (m_batch)
        m_batch->cancel();
    else
        splitEngine->cancel();
}

void SelectVideoViewModel::cancelLoading()
{
    SplitEngine *splitEngine = engine();
    if (!m_isLoadingVideo || m_loadCancelled || !splitEngine)
        return;
    // Set before cancelImport(), which may report back at once. The spinner stays until the
    // import's callback runs; only that clears m_isLoadingVideo.
    m_loadCancelled = true;
    splitEngine->cancelImport();
}

// --- Alerts ---

void SelectVideoViewModel::allowAccess()
{
    // Read before the alert is cleared in the next step, as its kind is gone afterwards.
    const bool opensSettings = m_activeAlert && m_activeAlert->kind == AlertKind::settings;
    setActiveAlert(std::nullopt);
    if (opensSettings && m_environment)
        CameraPermission::openSettings(m_environment->urlOpener());
}

void SelectVideoViewModel::dismissAlert()
{
    setActiveAlert(std::nullopt);
}

void SelectVideoViewModel::dismissProcessingError()
{
    // Only the flag drops. The message stays, so the text is still there while the dialog closes.
    setProcessingError(m_processingErrorMessage, false);
}

// --- Setters ---

void SelectVideoViewModel::setCameraPresented(bool value)
{
    // The setters from here on store the value before they emit, so a handler that reads the
    // property gets the new one, and an unchanged value emits nothing.
    if (m_isCameraPresented == value)
        return;
    m_isCameraPresented = value;
    emit isCameraPresentedChanged();
}

void SelectVideoViewModel::setGalleryPresented(bool value)
{
    if (m_isGalleryPresented == value)
        return;
    m_isGalleryPresented = value;
    emit isGalleryPresentedChanged();
}

void SelectVideoViewModel::setLoadingVideo(bool value)
{
    if (m_isLoadingVideo == value)
        return;
    m_isLoadingVideo = value;
    emit isLoadingVideoChanged();
    if (m_batch)
        emit splitProgressChanged();   // "Video n of m" shows while a video is copied
}

void SelectVideoViewModel::setActiveAlert(std::optional<Alert> alert)
{
    if (m_activeAlert == alert)
        return;
    m_activeAlert = std::move(alert);
    emit activeAlertChanged();
}

void SelectVideoViewModel::setImportedVideo(bool hasVideo, double duration, std::optional<qint64> fileSize)
{
    // The three values change together under one signal, so the view never sees a new video with
    // the duration of the old one.
    if (m_hasImportedVideo == hasVideo && m_importedDuration == duration && m_importedFileSize == fileSize)
        return;
    m_hasImportedVideo = hasVideo;
    m_importedDuration = duration;
    m_importedFileSize = fileSize;
    emit importedVideoChanged();
}

void SelectVideoViewModel::setOriginalRefusal(const QString &reason)
{
    if (m_originalRefusal == reason)
        return;
    // Availability is derived from the reason being empty, so it has to be read before the reason
    // is replaced. Changing one reason for another alters the message but not the availability.
    const bool wasAvailable = isOriginalAvailable();
    m_originalRefusal = reason;
    emit importedVideoChanged();   // the dialog's message
    if (isOriginalAvailable() != wasAvailable)
        emit isOriginalAvailableChanged();
}

void SelectVideoViewModel::setQualityDialogPresented(bool value)
{
    if (m_isQualityDialogPresented == value)
        return;
    m_isQualityDialogPresented = value;
    emit isQualityDialogPresentedChanged();
    // Comes after the flag is stored, because measureForecasts() reads it: opening the dialog
    // starts the measurement.
    measureForecasts();
}

void SelectVideoViewModel::setProcessing(bool value)
{
    if (m_isProcessing == value)
        return;
    m_isProcessing = value;
    emit isProcessingChanged();
    if (m_batch)
        emit splitProgressChanged();   // and while they are split
}

void SelectVideoViewModel::setSplitProgress(std::optional<SplitEngine::Progress> progress)
{
    if (m_splitProgress == progress)
        return;
    m_splitProgress = progress;
    emit splitProgressChanged();
}

void SelectVideoViewModel::setCancellingSplit(bool value)
{
    if (m_isCancellingSplit == value)
        return;
    m_isCancellingSplit = value;
    emit isCancellingSplitChanged();
}

void SelectVideoViewModel::setProcessingError(const QString &message, bool presented)
{
    // Both parts are compared. When the same error occurs again after it was dismissed, only the
    // flag differs, and that is enough to show it again.
    if (m_processingErrorMessage == message && m_isProcessingErrorPresented == presented)
        return;
    m_processingErrorMessage = message;
    m_isProcessingErrorPresented = presented;
    emit processingErrorChanged();
}
