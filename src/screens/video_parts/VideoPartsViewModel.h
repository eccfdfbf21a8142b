#pragma once

#include "platform/Ticker.h"
#include "screens/common/PartReverser.h"
#include "screens/common/VideoPlayback.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <QUuid>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

class AppEnvironment;
Q_MOC_INCLUDE("app/state/AppEnvironment.h")
class PartwiseService;

// The parts screen: lists the parts of the split, previews one at a time, saves the selected or
// all parts to the video library in order, hands them to the share sheet, and makes a reversed
// copy of a part before opening the reversed video screen.
class VideoPartsViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AppEnvironment *environment READ environment WRITE setEnvironment NOTIFY environmentChanged)
    Q_PROPERTY(int partCount READ partCount WRITE setPartCount NOTIFY partCountChanged)
    Q_PROPERTY(int quality READ quality WRITE setQuality NOTIFY qualityChanged)
    Q_PROPERTY(QString qualityTitle READ qualityTitle NOTIFY qualityChanged)
    // A split of several videos: each video in order, a map each, {name, folder, partCount} for a
    // split one (its parts "Partwise 001.m4v"... in that folder), {name, error} for one that
    // failed. The parts are numbered through all of them (1...partCount); empty for one video,
    // whose parts are the documents folder's own.
    Q_PROPERTY(QVariantList videos READ videos WRITE setVideos NOTIFY videosChanged)
    // Above the list: "Partwise", or with several videos the name of the selected part's video.
    Q_PROPERTY(QString listTitle READ listTitle NOTIFY listTitleChanged)
    // "%n parts" with partCount.
    Q_PROPERTY(QString partCountText READ partCountText NOTIFY partCountChanged)

    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    // The preview player exists from the first appearance on; every loadPreview makes a new one
    // (a new generation) for previewSource, paused. The player lives in the view (VideoPlayer),
    // driven by `playback`, which is paused while a dialog, sheet, notice or the overlay covers it.
    Q_PROPERTY(bool hasPreview READ hasPreview NOTIFY previewChanged)
    Q_PROPERTY(QUrl previewSource READ previewSource NOTIFY previewChanged)
    Q_PROPERTY(int previewGeneration READ previewGeneration NOTIFY previewChanged)
    Q_PROPERTY(VideoPlayback *playback READ playback CONSTANT)

    Q_PROPERTY(bool isProcessing READ isProcessing NOTIFY isProcessingChanged)
    // A save, a reversal or a share is under way: every action but its own cancel is refused.
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged)
    Q_PROPERTY(bool isReversing READ isReversing NOTIFY isProcessingChanged)
    // 0...1 of the running reversal.
    Q_PROPERTY(double reversalFraction READ reversalFraction NOTIFY reversalFractionChanged)
    Q_PROPERTY(QString reversalDetail READ reversalDetail NOTIFY isProcessingChanged)
    Q_PROPERTY(bool isCancellingReversal READ isCancellingReversal NOTIFY isCancellingReversalChanged)

    Q_PROPERTY(bool isExportSelectedDialogPresented READ isExportSelectedDialogPresented
                   NOTIFY isExportSelectedDialogPresentedChanged)
    Q_PROPERTY(bool isExportAllDialogPresented READ isExportAllDialogPresented NOTIFY isExportAllDialogPresentedChanged)

    Q_PROPERTY(bool hasShareRequest READ hasShareRequest NOTIFY shareRequestChanged)
    Q_PROPERTY(QString shareRequestId READ shareRequestId NOTIFY shareRequestChanged)
    Q_PROPERTY(QVariantList shareItems READ shareItems NOTIFY shareRequestChanged)
    // Raw ShareSheet activities the share sheet leaves out: saving to the videos library.
    Q_PROPERTY(QList<int> shareExcludedActivityTypes READ shareExcludedActivityTypes CONSTANT)

    Q_PROPERTY(bool hasExportNotice READ hasExportNotice NOTIFY exportNoticeChanged)
    Q_PROPERTY(QString exportNoticeId READ exportNoticeId NOTIFY exportNoticeChanged)
    Q_PROPERTY(QString exportNoticeTitle READ exportNoticeTitle NOTIFY exportNoticeChanged)
    Q_PROPERTY(QString exportNoticeMessage READ exportNoticeMessage NOTIFY exportNoticeChanged)
    // The folder the parts were saved to, for a line of its own; empty for other notices.
    Q_PROPERTY(QString exportNoticeFolderText READ exportNoticeFolderText NOTIFY exportNoticeChanged)

    // Parts neither saved to the library nor copied somewhere lasting: leaving the screen removes
    // them, so it asks first while there are any.
    Q_PROPERTY(int unsavedPartCount READ unsavedPartCount NOTIFY unsavedPartCountChanged)
    Q_PROPERTY(bool isLeavePromptPresented READ isLeavePromptPresented NOTIFY isLeavePromptPresentedChanged)
    // "%n parts will be removed." with unsavedPartCount.
    Q_PROPERTY(QString leavePromptMessage READ leavePromptMessage NOTIFY unsavedPartCountChanged)

public:
    struct ShareRequest
    {
        QUuid id;
        QList<QUrl> urls;
        QList<int> partNumbers;   // the parts behind the urls; none for other files
        QString completionMessage;
        std::shared_ptr<void> filesHold;   // the parts stay while the share may read them
    };
    struct ExportNotice
    {
        QUuid id;
        QString title;
        QString message;
        QUrl folder;   // where saved parts went; empty otherwise
    };
    using ThumbnailHandler = std::function<void(std::optional<QImage>)>;
    // Makes part n's thumbnail at most 320 × 320; the handler runs on the main thread. The id
    // (0 for none) is for the canceller, which stops the request: its handler never runs.
    using ThumbnailLoader = std::function<quint64(int partNumber, ThumbnailHandler handler)>;
    using ThumbnailCanceller = std::function<void(quint64 request)>;

    static constexpr int thumbnailMaxSize = 320;

    explicit VideoPartsViewModel(QObject *parent = nullptr);
    ~VideoPartsViewModel() override;

    AppEnvironment *environment() const { return m_environment; }
    void setEnvironment(AppEnvironment *environment);
    // Replace what the environment provides (tests). Not owned.
    void setReverser(PartReverser *reverser) { m_injectedReverser = reverser; }
    void setThumbnailLoader(ThumbnailLoader loader, ThumbnailCanceller canceller = {})
    {
        m_thumbnailLoader = std::move(loader);
        m_thumbnailCanceller = std::move(canceller);
    }

    int partCount() const { return m_partCount; }
    void setPartCount(int count);
    int quality() const { return m_quality; }
    void setQuality(int quality);
    QVariantList videos() const { return m_videos; }
    void setVideos(const QVariantList &videos);
    QString qualityTitle() const;
    QString partCountText() const;
    QString listTitle() const;

    int selectedIndex() const { return m_selectedIndex; }
    bool hasPreview() const { return m_previewGeneration > 0; }
    QUrl previewSource() const { return m_previewSource; }
    int previewGeneration() const { return m_previewGeneration; }
    VideoPlayback *playback() { return &m_playback; }

    bool isProcessing() const { return m_isProcessing; }
    bool isBusy() const { return m_isProcessing || m_shareRequest.has_value(); }
    bool isReversing() const { return m_isProcessing && m_isReversing; }
    double reversalFraction() const { return m_reversalFraction; }
    QString reversalDetail() const;
    bool isCancellingReversal() const { return m_isCancellingReversal; }

    bool isExportSelectedDialogPresented() const { return m_isExportSelectedDialogPresented; }
    bool isExportAllDialogPresented() const { return m_isExportAllDialogPresented; }

    std::optional<ShareRequest> shareRequest() const { return m_shareRequest; }
    bool hasShareRequest() const { return m_shareRequest.has_value(); }
    QString shareRequestId() const { return m_shareRequest ? m_shareRequest->id.toString() : QString(); }
    QVariantList shareItems() const;
    static QList<int> shareExcludedActivityTypes();

    std::optional<ExportNotice> exportNotice() const { return m_exportNotice; }
    bool hasExportNotice() const { return m_exportNotice.has_value(); }
    QString exportNoticeId() const { return m_exportNotice ? m_exportNotice->id.toString() : QString(); }
    QString exportNoticeTitle() const { return m_exportNotice ? m_exportNotice->title : QString(); }
    QString exportNoticeMessage() const { return m_exportNotice ? m_exportNotice->message : QString(); }
    QString exportNoticeFolderText() const;

    int unsavedPartCount() const { return m_partCount - int(m_savedParts.size()); }
    bool isLeavePromptPresented() const { return m_isLeavePromptPresented; }
    QString leavePromptMessage() const;

    // "Partwise 001" for part 1 (of its own video: each video's parts count from 001).
    Q_INVOKABLE QString partTitle(int partNumber) const;
    // The video's file name above its first part, when there are several videos; empty otherwise.
    Q_INVOKABLE QString sectionTitle(int partNumber) const;
    // A line for each video that failed and stood before part n's video in the list ("notes.mp4
    // was not split: why"); with partCount + 1, those after the last part.
    Q_INVOKABLE QStringList failuresBefore(int partNumber) const;
    // What a screen reader says for a row: "Partwise 002, 2 of 3, selected".
    Q_INVOKABLE QString partAccessibleName(int partNumber, bool selected) const;
    Q_INVOKABLE QUrl partFileUrl(int partNumber) const;
    QList<QUrl> allPartFileUrls() const;

    // The screen appeared (first display or back from the reversed video): the selected part's preview.
    Q_INVOKABLE void appear();
    // Pauses the current player by replacing it with a new, paused one for part n.
    Q_INVOKABLE void loadPreview(int partNumber);
    // A row was tapped: selects it and reloads its preview (also when it was selected already).
    Q_INVOKABLE void selectPart(int partNumber);
    // Another screen covers this one: the preview stops sounding under it.
    Q_INVOKABLE void disappear();

    Q_INVOKABLE void presentExportSelectedDialog();
    Q_INVOKABLE void presentExportAllDialog();
    // The dialogs' buttons; each closes its dialog.
    Q_INVOKABLE void saveSelectedToPhotos();
    Q_INVOKABLE void shareSelected();
    Q_INVOKABLE void saveAllToPhotos();
    Q_INVOKABLE void shareAll();
    // Cancel, or the dialog closed otherwise.
    Q_INVOKABLE void dismissExportDialogs();

    // Saves the parts in order, each video's into the library album named after it: one change
    // block per video, one after another.
    void saveToPhotos(const QList<int> &partNumbers, const QString &successMessage);
    // Shares these parts.
    void startShare(const QList<int> &partNumbers, const QString &completionMessage);
    // The share sheet's end: clears the request, then notes a completed share (with the folder the
    // files went to, when the activity put them somewhere) or a failed one (with its text).
    Q_INVOKABLE void finishShare(bool completed, const QString &failure = {}, const QUrl &folder = {});

    Q_INVOKABLE void dismissExportNotice();
    // Opens the notice's folder in the file manager.
    Q_INVOKABLE void openNoticeFolder();

    // Back, Escape or closing the window: true when the screen may go at once (every part is
    // saved, or Leave was chosen already); otherwise the prompt is presented, and Leave in it
    // emits leaveConfirmed.
    Q_INVOKABLE bool requestLeave();
    Q_INVOKABLE void confirmLeave();
    // Keep, Escape, or the prompt closed otherwise: the screen stays.
    Q_INVOKABLE void dismissLeavePrompt();

    Q_INVOKABLE void reversePart(int partNumber);
    Q_INVOKABLE void cancelReversal();

    // A thumbnail for a row that came on screen. The handler is dropped when the view model goes.
    // The id (0 for none) is for cancelThumbnail().
    quint64 loadThumbnail(int partNumber, ThumbnailHandler handler);
    // The row went away before its thumbnail came: the request stops and its handler never runs.
    void cancelThumbnail(quint64 request);

signals:
    void environmentChanged();
    void partCountChanged();
    void qualityChanged();
    void videosChanged();
    void selectedIndexChanged();
    void listTitleChanged();
    void previewChanged();
    void isProcessingChanged();
    void isBusyChanged();
    void reversalFractionChanged();
    void isCancellingReversalChanged();
    void isExportSelectedDialogPresentedChanged();
    void isExportAllDialogPresentedChanged();
    void shareRequestChanged();
    void exportNoticeChanged();
    void unsavedPartCountChanged();
    void isLeavePromptPresentedChanged();
    // Leave was chosen: the view goes on with what asked (back, or closing the window).
    void leaveConfirmed();

private:
    // One video's parts among several: numbers first...first + partCount - 1 of the list.
    struct Section
    {
        QString name;
        QString folder;
        int first = 1;
        int partCount = 0;
    };
    const Section *sectionOf(int partNumber) const;
    PartwiseService *service() const;
    PartReverser *reverser() const;
    void finishReversal(const PartReverser::Outcome &outcome);
    void showNotice(const QString &title, const QString &message, const QUrl &folder = {});

    void setSelectedIndex(int index);
    void coverPreviewWhileShown();
    void setProcessing(bool processing, bool reversing);
    void setReversalFraction(double fraction);
    void setCancellingReversal(bool cancelling);
    void setExportSelectedDialogPresented(bool presented);
    void setExportAllDialogPresented(bool presented);
    void setShareRequest(std::optional<ShareRequest> request);
    void setExportNotice(std::optional<ExportNotice> notice);
    void markSaved(const QList<int> &partNumbers);
    void setLeavePromptPresented(bool presented);

    QPointer<AppEnvironment> m_environment;
    PartReverser *m_injectedReverser = nullptr;
    ThumbnailLoader m_thumbnailLoader;
    ThumbnailCanceller m_thumbnailCanceller;

    int m_partCount = 0;
    int m_quality = 0;
    // Names this split's albums in the library: saves of the same video go to the same folder.
    const QString m_albumId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QVariantList m_videos;
    QList<Section> m_sections;
    // The videos that failed: the number of the first part after them (partCount + 1 at the end)
    // and their line.
    QList<QPair<int, QString>> m_failedVideos;
    // "name: why" for each video that failed; told once, when the screen first appears.
    QString m_failures;
    int m_selectedIndex = 1;
    QUrl m_previewSource;
    int m_previewGeneration = 0;
    VideoPlayback m_playback;
    bool m_isProcessing = false;
    bool m_isReversing = false;
    int m_reversingPart = 0;
    double m_reversalFraction = 0.0;
    bool m_isCancellingReversal = false;
    Ticker m_progressTicker;   // samples the reversal's progress
    bool m_isExportSelectedDialogPresented = false;
    bool m_isExportAllDialogPresented = false;
    std::optional<ShareRequest> m_shareRequest;
    std::optional<ExportNotice> m_exportNotice;
    QSet<int> m_savedParts;
    bool m_isLeavePromptPresented = false;
    bool m_leaveConfirmed = false;
};
