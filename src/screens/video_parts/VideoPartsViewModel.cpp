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

#include <QDir>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcVideoParts, "partwise.videoparts")

namespace {
constexpr auto progressInterval = std::chrono::milliseconds(100);
} // namespace

VideoPartsViewModel::VideoPartsViewModel(QObject *parent)
    : QObject(parent)
    , m_progressTicker(progressInterval, [this] {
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

QString VideoPartsViewModel::partCountText() const
{
    return tr("%n parts", nullptr, m_partCount);
}

QString VideoPartsViewModel::partTitle(int partNumber) const
{
    // The same word as the screen's title.
    return tr("Partwise") + QStringLiteral(" %1").arg(partNumber, 3, 10, QChar(u'0'));
}

QString VideoPartsViewModel::partAccessibleName(int partNumber, bool selected) const
{
    const QString place = tr("%1, %2 of %3").arg(partTitle(partNumber)).arg(partNumber).arg(m_partCount);
    return selected ? tr("%1, selected").arg(place) : place;
}

QUrl VideoPartsViewModel::partFileUrl(int partNumber) const
{
    const PartwiseService *partwise = service();
    return partwise ? partwise->partFileURL(partNumber) : QUrl();
}

QList<QUrl> VideoPartsViewModel::allPartFileUrls() const
{
    const PartwiseService *partwise = service();
    return partwise ? partwise->partFileURLs(m_partCount) : QList<QUrl>();
}

// --- Preview ---

void VideoPartsViewModel::appear()
{
    loadPreview(m_selectedIndex);
}

void VideoPartsViewModel::loadPreview(int partNumber)
{
    // The view replaces its player with each generation; the old one is paused first, so that it
    // reports nothing more on its way out.
    m_playback.pause();
    m_previewSource = partFileUrl(partNumber);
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
        m_playback.setCovered(m_isProcessing || m_isExportSelectedDialogPresented || m_isExportAllDialogPresented
                              || m_shareRequest.has_value() || m_exportNotice.has_value());
    };
    for (auto changed : {&VideoPartsViewModel::isProcessingChanged, &VideoPartsViewModel::isExportSelectedDialogPresentedChanged,
                         &VideoPartsViewModel::isExportAllDialogPresentedChanged, &VideoPartsViewModel::shareRequestChanged,
                         &VideoPartsViewModel::exportNoticeChanged})
        connect(this, changed, this, follow);
}

// --- Export dialogs ---

void VideoPartsViewModel::presentExportSelectedDialog()
{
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
    dismissExportDialogs();
    saveToPhotos({partFileUrl(m_selectedIndex)}, tr("Selected video was saved to Photos under Today."));
}

void VideoPartsViewModel::shareSelected()
{
    dismissExportDialogs();
    startShare({partFileUrl(m_selectedIndex)}, tr("Selected video exported."));
}

void VideoPartsViewModel::saveAllToPhotos()
{
    dismissExportDialogs();
    saveToPhotos(allPartFileUrls(), tr("All video parts were saved under Today in sequence."));
}

void VideoPartsViewModel::shareAll()
{
    dismissExportDialogs();
    startShare(allPartFileUrls(), tr("All video parts were exported in sequence."));
}

// --- Saving and sharing ---

void VideoPartsViewModel::saveToPhotos(const QList<QUrl> &urls, const QString &successMessage)
{
    PartwiseService *partwise = service();
    if (!partwise || isBusy())
        return;
    setProcessing(true, false);
    const QUrl folder = partwise->photoLibrary() ? partwise->photoLibrary()->location() : QUrl();
    // The hold lives in the completion: the parts stay until the library is done with them,
    // also when this screen has gone.
    partwise->saveToPhotoLibrary(urls, base::guarded(this, [this, successMessage, folder, hold = partwise->holdFiles()](
                                                               const base::Result<QStringList> &result) {
        setProcessing(false, false);
        if (result.ok())
            showNotice(tr("Done"), successMessage, folder);
        else
            showNotice(tr("Export Failed"), result.error().description);
    }));
}

void VideoPartsViewModel::startShare(const QList<QUrl> &urls, const QString &completionMessage)
{
    if (isBusy())
        return;
    PartwiseService *partwise = service();
    setShareRequest(ShareRequest{QUuid::createUuid(), urls, completionMessage, partwise ? partwise->holdFiles() : nullptr});
}

void VideoPartsViewModel::finishShare(bool completed, const QString &failure, const QUrl &folder)
{
    const std::optional<ShareRequest> request = m_shareRequest;
    setShareRequest(std::nullopt);
    if (!request)
        return;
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
    setExportNotice(ExportNotice{QUuid::createUuid(), title, message, folder});
}

QString VideoPartsViewModel::exportNoticeFolderText() const
{
    if (!m_exportNotice || !m_exportNotice->folder.isLocalFile())
        return {};
    // The home folder as "~", as file managers and terminals show it.
    QString path = QDir::cleanPath(m_exportNotice->folder.toLocalFile());
    const QString home = QDir::homePath();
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

// --- Reversal ---

void VideoPartsViewModel::reversePart(int partNumber)
{
    PartReverser *partReverser = reverser();
    if (!partReverser || isBusy() || partNumber < 1 || partNumber > m_partCount)
        return;
    m_reversingPart = partNumber;
    setReversalFraction(0.0);
    setProcessing(true, true);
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
    setCancellingReversal(true);
    partReverser->cancel();
}

void VideoPartsViewModel::finishReversal(const PartReverser::Outcome &outcome)
{
    m_progressTicker.stop();
    setCancellingReversal(false);
    setProcessing(false, false);
    if (outcome.cancelled) {
        qCInfo(lcVideoParts) << "Reversal of part" << m_reversingPart << "cancelled";
        return;
    }
    if (outcome.error) {
        // The user sees the overlay go away; the reason is for the log only.
        qCWarning(lcVideoParts).noquote() << "Reversal of part" << m_reversingPart << "failed:" << *outcome.error;
        return;
    }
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
    auto deliver = base::guarded(this, std::move(handler));
    if (m_thumbnailLoader)
        return m_thumbnailLoader(partNumber, std::move(deliver));
    PartwiseService *partwise = service();
    if (!partwise) {
        deliver(std::nullopt);
        return 0;
    }
    return partwise->thumbnail(partFileUrl(partNumber), 0.0, thumbnailMaxSize, thumbnailMaxSize, std::move(deliver));
}

void VideoPartsViewModel::cancelThumbnail(quint64 request)
{
    if (request == 0)
        return;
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
}

void VideoPartsViewModel::setProcessing(bool processing, bool reversing)
{
    if (m_isProcessing == processing && m_isReversing == reversing)
        return;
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
    const bool wasBusy = isBusy();
    m_shareRequest = std::move(request);
    emit shareRequestChanged();
    if (isBusy() != wasBusy)
        emit isBusyChanged();
}

void VideoPartsViewModel::setExportNotice(std::optional<ExportNotice> notice)
{
    if (!notice && !m_exportNotice)
        return;
    m_exportNotice = std::move(notice);
    emit exportNoticeChanged();
}
