/*
 * Keeps the state of the parts screen and runs its preview, saves, shares and reversals. Parts are
 * numbered from 1 through all videos, and sectionOf() turns such a number into a video and a
 * number within it. Long work goes out to the service or the reverser and comes back through
 * guarded callbacks, which end the busy state before they report. isBusy() is the shared gate: a
 * save, a share and a reversal each refuse to start while another runs. State changes go through
 * small setters that emit after storing, and the preview's pausing and the derived properties rely
 * on those signals.
 */
#include "screens/video_parts/VideoPartsViewModel.h"

#include "app/state/AppEnvironment.h"
#include "app/navigation/Route.h"
#include "app/navigation/Router.h"
#include "base/MainThread.h"
#include "platform/PhotoLibrary.h"
#include "platform/ShareSheet.h"
#include "platform/UrlOpener.h"
#include "processing/planning/ExportQuality.h"
#include "processing/PartwiseService.h"
#include "processing/files/DocumentsFolder.h"
#include "processing/library/AlbumSequence.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcVideoParts, "partwise.videoparts")

namespace {
constexpr auto progressInterval = std::chrono::milliseconds(100);
} // namespace

VideoPartsViewModel::VideoPartsViewModel(QObject *parent)
    : QObject(parent)
    , m_progressTicker(progressInterval, [this] {
        // The reverser is looked up at each tick, because the environment may have gone or been
        // replaced since the ticker started.
        if (PartReverser *partReverser = reverser())
            setReversalFraction(partReverser->progress());
    })
{
    coverPreviewWhileShown();
}

VideoPartsViewModel::~VideoPartsViewModel() = default;

void VideoPartsViewModel::setEnvironment(AppEnvironment *environment)
{
    if (m_environment == environment)
        return;
    m_environment = environment;
    emit environmentChanged();
}

PartwiseService *VideoPartsViewModel::service() const
{
    return m_environment ? m_environment->partwiseService() : nullptr;
}

// A reverser that was set by hand wins over the environment's. Null means there is neither, and
// callers check for it.
PartReverser *VideoPartsViewModel::reverser() const
{
    if (m_injectedReverser)
        return m_injectedReverser;
    return m_environment ? m_environment->partReverser() : nullptr;
}

void VideoPartsViewModel::setPartCount(int count)
{
    if (m_partCount == count)
        return;
    m_partCount = count;
    emit partCountChanged();
    // The unsaved count is the part count less the saved parts, so it moves along with it.
    emit unsavedPartCountChanged();
}

void VideoPartsViewModel::setQuality(int quality)
{
    if (m_quality == quality)
        return;
    m_quality = quality;
    emit qualityChanged();
}

QString VideoPartsViewModel::qualityTitle() const
{
    const auto quality = ExportQualities::fromRawValue(m_quality);
    return quality ? title(*quality) : QString();
}

QString VideoPartsViewModel::listTitle() const
{
    const Section *section = sectionOf(m_selectedIndex);
    return section ? section->name : tr("Partwise");
}

QString VideoPartsViewModel::partCountText() const
{
    return tr("%n parts", nullptr, m_partCount);
}

// Rebuilds the sections and the failure lines. For videos of 3 parts, a failed one and 2 parts,
// the sections start at 1 and 4, and the failed video is stored with 4, the part that follows it.
// The part count is not derived here; it comes in through setPartCount().
void VideoPartsViewModel::setVideos(const QVariantList &videos)
{
    if (m_videos == videos)
        return;
    m_videos = videos;
    m_sections.clear();
    m_failedVideos.clear();
    QStringList failures;
    int first = 1;
    for (const QVariant &item : videos) {
        const QVariantMap video = item.toMap();
        const QString name = video.value(QStringLiteral("name")).toString();
        if (video.contains(QStringLiteral("error"))) {
            const QString error = video.value(QStringLiteral("error")).toString();
            failures.append(name + QStringLiteral(": ") + error);
            m_failedVideos.append({first, tr("%1 was not split: %2").arg(name, error)});
            // A failed video takes no part numbers, so `first` stays where it is for the next one.
            continue;
        }
        const int count = video.value(QStringLiteral("partCount")).toInt();
        m_sections.append({name, video.value(QStringLiteral("folder")).toString(), first, count});
        first += count;
    }
    m_failures = failures.join(u'\n');
    emit videosChanged();
    // The list title is the name of the selected part's section, which may differ now even though
    // the selection did not move.
    emit listTitleChanged();
}

// Null for a number outside the sections, and for every number when there is only one video. The
// pointer goes into m_sections, so it must not be kept across setVideos().
const VideoPartsViewModel::Section *VideoPartsViewModel::sectionOf(int partNumber) const
{
    for (const Section &section : m_sections) {
        if (partNumber >= section.first && partNumber < section.first + section.partCount)
            return &section;
    }
    return nullptr;
}

QString VideoPartsViewModel::partTitle(int partNumber) const
{
    const Section *section = sectionOf(partNumber);
    // With sections starting at 1 and 4, part 5 is 5 - 4 + 1 = 2 of its video and reads "Partwise
    // 002".
    const int number = section ? partNumber - section->first + 1 : partNumber;
    // The same word as the screen's title.
    return tr("Partwise") + QStringLiteral(" %1").arg(number, 3, 10, QChar(u'0'));
}

QString VideoPartsViewModel::sectionTitle(int partNumber) const
{
    const Section *section = sectionOf(partNumber);
    return section && section->first == partNumber ? section->name : QString();
}

// Several videos that failed in a row share one number, so their lines come back together, in list
// order. With 5 parts, a video that failed after the last is stored with 6 and is returned for 6.
QStringList VideoPartsViewModel::failuresBefore(int partNumber) const
{
    const bool last = partNumber > m_partCount;
    QStringList lines;
    for (const auto &[before, line] : m_failedVideos) {
        if (before == partNumber || (last && before > m_partCount))
            lines.append(line);
    }
    return lines;
}

QString VideoPartsViewModel::partAccessibleName(int partNumber, bool selected) const
{
    const QString place = tr("%1, %2 of %3").arg(partTitle(partNumber)).arg(partNumber).arg(m_partCount);
    return selected ? tr("%1, selected").arg(place) : place;
}

// With several videos the file is found by the video's folder and the number within it, otherwise
// the service knows the place. The URL is empty for a number outside the sections, or when there
// is no service to ask.
QUrl VideoPartsViewModel::partFileUrl(int partNumber) const
{
    if (const Section *section = sectionOf(partNumber))
        return DocumentsFolder::partFileURL(section->folder, partNumber - section->first + 1);
    const PartwiseService *partwise = service();
    return partwise && m_sections.isEmpty() ? partwise->partFileURL(partNumber) : QUrl();
}

QList<QUrl> VideoPartsViewModel::allPartFileUrls() const
{
    if (m_sections.isEmpty()) {
        const PartwiseService *partwise = service();
        return partwise ? partwise->partFileURLs(m_partCount) : QList<QUrl>();
    }
    QList<QUrl> urls;
    for (int number = 1; number <= m_partCount; ++number)
        urls.append(partFileUrl(number));
    return urls;
}

// --- Preview ---

void VideoPartsViewModel::appear()
{
    loadPreview(m_selectedIndex);
    // The exchange empties m_failures, so coming back to the screen does not show the same notice
    // again.
    if (!m_failures.isEmpty())
        showNotice(tr("Not Every Video Was Split"), std::exchange(m_failures, QString()));
}

void VideoPartsViewModel::loadPreview(int partNumber)
{
    // The view replaces its player with each generation; the old one is paused first, so that it
    // reports nothing more on its way out.
    m_playback.pause();
    m_previewSource = partFileUrl(partNumber);
    // The source alone does not tell the view to start over, as loading the same part again gives
    // the same URL. The counter also makes hasPreview true from the first load on.
    ++m_previewGeneration;
    m_playback.load();
    emit previewChanged();
}

void VideoPartsViewModel::selectPart(int partNumber)
{
    if (isBusy() || partNumber < 1 || partNumber > m_partCount)
        return;
    setSelectedIndex(partNumber);
    loadPreview(partNumber);
}

void VideoPartsViewModel::disappear()
{
    m_playback.pause();
}

void VideoPartsViewModel::coverPreviewWhileShown()
{
    // Whatever the screen puts over the preview pauses it until it goes.
    const auto follow = [this] {
        // The whole condition is worked out anew on each signal, so when two covers overlap,
        // closing one leaves the preview paused. Something new that covers the preview needs both
        // its flag here and its signal in the list below.
        m_playback.setCovered(m_isProcessing || m_isExportSelectedDialogPresented || m_isExportAllDialogPresented
                              || m_shareRequest.has_value() || m_exportNotice.has_value() || m_isLeavePromptPresented);
    };
    for (auto changed : {&VideoPartsViewModel::isProcessingChanged, &VideoPartsViewModel::isExportSelectedDialogPresentedChanged,
                         &VideoPartsViewModel::isExportAllDialogPresentedChanged, &VideoPartsViewModel::shareRequestChanged,
                         &VideoPartsViewModel::exportNoticeChanged, &VideoPartsViewModel::isLeavePromptPresentedChanged})
        connect(this, changed, this, follow);
}

// --- Export dialogs ---

void VideoPartsViewModel::presentExportSelectedDialog()
{
    // The dialogs lead to a save or a share, and both are refused while busy.
    if (!isBusy())
        setExportSelectedDialogPresented(true);
}

void VideoPartsViewModel::presentExportAllDialog()
{
    if (!isBusy())
        setExportAllDialogPresented(true);
}

void VideoPartsViewModel::dismissExportDialogs()
{
    setExportSelectedDialogPresented(false);
    setExportAllDialogPresented(false);
}

void VideoPartsViewModel::saveSelectedToPhotos()
{
    // The dialog closes whether or not the save is then accepted.
    dismissExportDialogs();
    saveToPhotos({m_selectedIndex}, tr("Selected video was saved to Photos under Today."));
}

void VideoPartsViewModel::shareSelected()
{
    dismissExportDialogs();
    startShare({m_selectedIndex}, tr("Selected video exported."));
}

void VideoPartsViewModel::saveAllToPhotos()
{
    dismissExportDialogs();
    QList<int> all;
    // Ascending order matters: it gives the files their sequence and keeps each video's parts next
    // to each other for the grouping in saveToPhotos().
    for (int number = 1; number <= m_partCount; ++number)
        all.append(number);
    saveToPhotos(all, tr("All video parts were saved under Today in sequence."));
}

void VideoPartsViewModel::shareAll()
{
    dismissExportDialogs();
    QList<int> all;
    for (int number = 1; number <= m_partCount; ++number)
        all.append(number);
    startShare(all, tr("All video parts were exported in sequence."));
}

// --- Saving and sharing ---

void VideoPartsViewModel::saveToPhotos(const QList<int> &partNumbers, const QString &successMessage)
{
    PartwiseService *partwise = service();
    if (!partwise || isBusy() || partNumbers.isEmpty())
        return;
    // Each video's parts go to the album named after it, one album after another.
    QList<AlbumSequence::Album> albums;
    // Both are shared with the callbacks, which may run after this method has returned. One
    // records the part numbers of each album, the other the folders finished so far.
    auto albumParts = std::make_shared<QList<QList<int>>>();
    auto savedFolders = std::make_shared<QStringList>();
    for (const int number : partNumbers) {
        const Section *section = sectionOf(number);
        // The section's position in the list becomes part of the album id, so two videos with the
        // same name still get albums of their own. A single video has no section and uses 0.
        const qsizetype video = section ? section - m_sections.constData() : 0;
        const PhotoLibrary::Album album{m_albumId + u'/' + QString::number(video),
                                        section ? section->name : partwise->sourceName()};
        // Only the last album is compared, so the numbers must come grouped by video. With
        // sections starting at 1 and 4, the order 1, 4, 2 would make three albums instead of two.
        if (albums.isEmpty() || albums.constLast().album.id != album.id) {
            albums.append({album, {}});
            // albumParts grows in step with albums, because the callback below finds an album's
            // parts by the album's index.
            albumParts->append(QList<int>{});
        }
        albums.last().files.append(partFileUrl(number));
        albumParts->last().append(number);
    }
    // Busy is set before the save starts, so that a callback, however soon it comes, finds the
    // state it is to end.
    setProcessing(true, false);
    AlbumSequence::save(
        partwise->library(), albums,
        base::guarded(this,
                      [this, albumParts, savedFolders](qsizetype index, const QString &folder) {
                          savedFolders->append(folder);
                          // Parts count as saved album by album. If the first album of 3 parts
                          // succeeds and the second of 2 fails, only those 2 are still unsaved
                          // when the user leaves.
                          markSaved(albumParts->at(index));
                      }),
        // The parts stay until the library is done with them, also when this screen has gone.
        base::guarded(this, [this, successMessage, savedFolders,
                             hold = partwise->holdFiles()](const base::Result<QStringList> &outcome) {
            setProcessing(false, false);
            if (!outcome.ok()) {
                QString message = outcome.error().description;
                // The albums finished before the failure are named in the message, so that the
                // user knows what is already there.
                if (!savedFolders->isEmpty()) {
                    QStringList names;
                    for (const QString &folder : std::as_const(*savedFolders))
                        names.append(QDir(folder).dirName());
                    message += QStringLiteral("\n\n") + tr("The parts of %1 were saved.").arg(names.join(QStringLiteral(", ")));
                }
                showNotice(tr("Export Failed"), message);
                return;
            }
            // Where the user finds them: the video's album, or the library holding the albums.
            const PartwiseService *partwise = service();
            const QUrl folder = outcome.value().size() == 1 || !partwise || !partwise->photoLibrary()
                                    ? QUrl::fromLocalFile(outcome.value().constFirst())
                                    : partwise->photoLibrary()->location();
            showNotice(tr("Done"), successMessage, folder);
        }));
}

void VideoPartsViewModel::startShare(const QList<int> &partNumbers, const QString &completionMessage)
{
    if (isBusy())
        return;
    QList<QUrl> urls;
    for (const int number : partNumbers)
        urls.append(partFileUrl(number));
    PartwiseService *partwise = service();
    // The request keeps the part numbers for finishShare() to mark as saved, and the hold on the
    // files for as long as the share lasts. Setting it is what makes the screen busy.
    setShareRequest(ShareRequest{QUuid::createUuid(), urls, partNumbers, completionMessage,
                                 partwise ? partwise->holdFiles() : nullptr});
}

void VideoPartsViewModel::finishShare(bool completed, const QString &failure, const QUrl &folder)
{
    // The copy is needed because clearing the request drops the message and part numbers used
    // below. It also keeps the hold on the files until this method returns. A second call finds no
    // request and does nothing.
    const std::optional<ShareRequest> request = m_shareRequest;
    setShareRequest(std::nullopt);
    if (!request)
        return;
    // An activity that put the files in a folder (saved, or copied out of the working folder)
    // has kept them; one that only opened them has not.
    if (completed && folder.isValid())
        markSaved(request->partNumbers);
    if (completed)
        showNotice(tr("Done"), request->completionMessage, folder);
    else if (!failure.isEmpty())
        showNotice(tr("Export Failed"), failure);
}

QVariantList VideoPartsViewModel::shareItems() const
{
    QVariantList items;
    if (m_shareRequest) {
        for (const QUrl &url : m_shareRequest->urls)
            items.append(url);
    }
    return items;
}

QList<int> VideoPartsViewModel::shareExcludedActivityTypes()
{
    return {int(ShareSheet::Activity::saveToVideos)};
}

// --- Notice ---

void VideoPartsViewModel::showNotice(const QString &title, const QString &message, const QUrl &folder)
{
    // The new id tells two notices apart even when their texts are the same.
    setExportNotice(ExportNotice{QUuid::createUuid(), title, message, folder});
}

QString VideoPartsViewModel::exportNoticeFolderText() const
{
    if (!m_exportNotice || !m_exportNotice->folder.isLocalFile())
        return {};
    // The home folder as "~", as file managers and terminals show it.
    QString path = QDir::cleanPath(m_exportNotice->folder.toLocalFile());
    const QString home = QDir::homePath();
    // The slash keeps a sibling folder from matching: with home "/home/user", "/home/user/Videos"
    // becomes "~/Videos", while "/home/user2" stays whole.
    if (path == home || path.startsWith(home + u'/'))
        path = u'~' + path.mid(home.size());
    return QDir::toNativeSeparators(path);
}

void VideoPartsViewModel::dismissExportNotice()
{
    setExportNotice(std::nullopt);
}

void VideoPartsViewModel::openNoticeFolder()
{
    if (m_exportNotice && m_exportNotice->folder.isValid() && m_environment)
        m_environment->urlOpener().open(m_exportNotice->folder);
}

// --- Leaving ---

QString VideoPartsViewModel::leavePromptMessage() const
{
    return tr("%n parts will be removed.", nullptr, unsavedPartCount());
}

bool VideoPartsViewModel::requestLeave()
{
    // Once leaving is confirmed, the answer stays true for the rest of this object's life, so
    // whoever asked can ask again after leaveConfirmed and get through.
    if (m_leaveConfirmed || unsavedPartCount() <= 0)
        return true;
    setLeavePromptPresented(true);
    return false;
}

void VideoPartsViewModel::confirmLeave()
{
    if (!m_isLeavePromptPresented)
        return;
    // Set before the signals, because a slot connected to leaveConfirmed may call requestLeave()
    // at once and must get true.
    m_leaveConfirmed = true;
    setLeavePromptPresented(false);
    emit leaveConfirmed();
}

void VideoPartsViewModel::dismissLeavePrompt()
{
    setLeavePromptPresented(false);
}

// Numbers outside the list are ignored and repeats have no effect, as m_savedParts is a set. With
// 5 parts, saving 1 and 2 leaves 3 unsaved; saving them again changes nothing and emits nothing.
void VideoPartsViewModel::markSaved(const QList<int> &partNumbers)
{
    const int before = unsavedPartCount();
    for (const int number : partNumbers) {
        if (number >= 1 && number <= m_partCount)
            m_savedParts.insert(number);
    }
    if (unsavedPartCount() != before)
        emit unsavedPartCountChanged();
}

void VideoPartsViewModel::setLeavePromptPresented(bool presented)
{
    if (m_isLeavePromptPresented == presented)
        return;
    m_isLeavePromptPresented = presented;
    emit isLeavePromptPresentedChanged();
}

// --- Reversal ---

void VideoPartsViewModel::reversePart(int partNumber)
{
    PartReverser *partReverser = reverser();
    if (!partReverser || isBusy() || partNumber < 1 || partNumber > m_partCount)
        return;
    // The part is stored before setProcessing(), whose signal makes the view read
    // reversalDetail(). The fraction is reset first as well, since an earlier reversal may have
    // left it at 1.
    m_reversingPart = partNumber;
    setReversalFraction(0.0);
    setProcessing(true, true);
    // The ticker needs the environment's scheduler. Without an environment, as with an injected
    // reverser, the reversal still runs but its progress is not sampled.
    if (m_environment)
        m_progressTicker.start(m_environment->scheduler());
    partReverser->reverse(partFileUrl(partNumber),
                          base::guarded(this, [this](const PartReverser::Outcome &outcome) { finishReversal(outcome); }));
}

void VideoPartsViewModel::cancelReversal()
{
    PartReverser *partReverser = reverser();
    if (!isReversing() || m_isCancellingReversal || !partReverser)
        return;
    // This only asks for the stop; the busy state lasts until finishReversal() gets the outcome.
    // The flag goes up first, so a second call is turned away and an outcome that comes from
    // within cancel() can clear it again.
    setCancellingReversal(true);
    partReverser->cancel();
}

void VideoPartsViewModel::finishReversal(const PartReverser::Outcome &outcome)
{
    // An outcome that holds a value is an error, and an empty one means success. The ticker stops
    // first, so that no late sample overwrites the final fraction.
    m_progressTicker.stop();
    setCancellingReversal(false);
    setProcessing(false, false);
    if (outcome && outcome->is(base::Error::Cancelled)) {
        qCInfo(lcVideoParts) << "Reversal of part" << m_reversingPart << "cancelled";
        return;
    }
    if (outcome) {
        // The user sees the overlay go away; the reason is for the log only.
        qCWarning(lcVideoParts).noquote() << "Reversal of part" << m_reversingPart << "failed:" << outcome->description;
        return;
    }
    // The last sample may have been taken up to an interval before the end, so the full value is
    // set by hand.
    setReversalFraction(1.0);
    if (m_environment)
        m_environment->router()->push(Route::reversedVideo());
}

QString VideoPartsViewModel::reversalDetail() const
{
    return isReversing() ? partTitle(m_reversingPart) : QString();
}

// --- Thumbnails ---

quint64 VideoPartsViewModel::loadThumbnail(int partNumber, ThumbnailHandler handler)
{
    // The wrapped handler is used on every path below, whichever loader does the work.
    auto deliver = base::guarded(this, std::move(handler));
    if (m_thumbnailLoader)
        return m_thumbnailLoader(partNumber, std::move(deliver));
    PartwiseService *partwise = service();
    if (!partwise) {
        // The handler is answered before this method returns, and the 0 tells the caller that
        // there is nothing to cancel.
        deliver(std::nullopt);
        return 0;
    }
    return partwise->thumbnail(partFileUrl(partNumber), 0.0, thumbnailMaxSize, thumbnailMaxSize, std::move(deliver));
}

void VideoPartsViewModel::cancelThumbnail(quint64 request)
{
    if (request == 0)
        return;
    // An id from an injected loader means nothing to the service, so it never goes there, even
    // when no canceller was given.
    if (m_thumbnailLoader) {
        if (m_thumbnailCanceller)
            m_thumbnailCanceller(request);
        return;
    }
    if (PartwiseService *partwise = service())
        partwise->cancelThumbnail(request);
}

// --- Setters ---

void VideoPartsViewModel::setSelectedIndex(int index)
{
    if (m_selectedIndex == index)
        return;
    m_selectedIndex = index;
    emit selectedIndexChanged();
    // The title follows the section of the selected part. It is emitted for each new selection,
    // also within the same video, where the text stays the same.
    emit listTitleChanged();
}

void VideoPartsViewModel::setProcessing(bool processing, bool reversing)
{
    if (m_isProcessing == processing && m_isReversing == reversing)
        return;
    // Busy also covers a pending share, so it is compared before and after instead of being taken
    // from `processing`. The one isProcessingChanged serves isReversing and reversalDetail too,
    // which is why both flags are stored before it.
    const bool wasBusy = isBusy();
    m_isProcessing = processing;
    m_isReversing = reversing;
    emit isProcessingChanged();
    if (isBusy() != wasBusy)
        emit isBusyChanged();
}

void VideoPartsViewModel::setReversalFraction(double fraction)
{
    if (m_reversalFraction == fraction)
        return;
    m_reversalFraction = fraction;
    emit reversalFractionChanged();
}

void VideoPartsViewModel::setCancellingReversal(bool cancelling)
{
    if (m_isCancellingReversal == cancelling)
        return;
    m_isCancellingReversal = cancelling;
    emit isCancellingReversalChanged();
}

void VideoPartsViewModel::setExportSelectedDialogPresented(bool presented)
{
    if (m_isExportSelectedDialogPresented == presented)
        return;
    m_isExportSelectedDialogPresented = presented;
    emit isExportSelectedDialogPresentedChanged();
}

void VideoPartsViewModel::setExportAllDialogPresented(bool presented)
{
    if (m_isExportAllDialogPresented == presented)
        return;
    m_isExportAllDialogPresented = presented;
    emit isExportAllDialogPresentedChanged();
}

void VideoPartsViewModel::setShareRequest(std::optional<ShareRequest> request)
{
    // A new request always has a new identity, so it is always a change.
    if (!request && !m_shareRequest)
        return;
    // Replacing one request by another, or clearing one while something is processing, leaves busy
    // as it was, and isBusyChanged is then not emitted.
    const bool wasBusy = isBusy();
    m_shareRequest = std::move(request);
    emit shareRequestChanged();
    if (isBusy() != wasBusy)
        emit isBusyChanged();
}

void VideoPartsViewModel::setExportNotice(std::optional<ExportNotice> notice)
{
    // Only clearing what is already clear is skipped. A notice that replaces another is always
    // announced, so the view can pick up its new id.
    if (!notice && !m_exportNotice)
        return;
    m_exportNotice = std::move(notice);
    emit exportNoticeChanged();
}
