#pragma once

#include "processing/batch/VideoBatch.h"
#include "processing/planning/SplitChoices.h"
#include "screens/common/SplitEngine.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class AppEnvironment;
Q_MOC_INCLUDE("app/state/AppEnvironment.h")
class CaptureAuthorization;

// The video selection screen: records a video or takes one from a file, copies it into the
// working copy, checks it, asks for the quality and runs the split behind the progress overlay.
// On success it pushes the parts screen. The dialog's settings are a SplitChoices; several videos
// are run by a VideoBatch, to which the screen gives its import and split as the steps.
class SelectVideoViewModel : public QObject, private VideoBatch::Steps
{
    Q_OBJECT
    Q_PROPERTY(AppEnvironment *environment READ environment WRITE setEnvironment NOTIFY environmentChanged)
    Q_PROPERTY(int platform READ platform WRITE setPlatform NOTIFY platformChanged)
    Q_PROPERTY(double cutPartSeconds READ cutPartSeconds WRITE setCutPartSeconds NOTIFY cutPartSecondsChanged)
    Q_PROPERTY(QString partLengthText READ partLengthText NOTIFY cutPartSecondsChanged)
    Q_PROPERTY(QString platformTitle READ platformTitle NOTIFY platformChanged)
    Q_PROPERTY(QString platformSymbolName READ platformSymbolName NOTIFY platformChanged)
    // Where the file dialog opens: the user's videos folder.
    Q_PROPERTY(QUrl videosFolder READ videosFolder CONSTANT)

    Q_PROPERTY(bool isCameraPresented READ isCameraPresented NOTIFY isCameraPresentedChanged)
    Q_PROPERTY(bool isGalleryPresented READ isGalleryPresented NOTIFY isGalleryPresentedChanged)
    Q_PROPERTY(bool isLoadingVideo READ isLoadingVideo NOTIFY isLoadingVideoChanged)

    Q_PROPERTY(bool hasActiveAlert READ hasActiveAlert NOTIFY activeAlertChanged)
    Q_PROPERTY(AlertKind alertKind READ alertKind NOTIFY activeAlertChanged)
    Q_PROPERTY(QString alertMessage READ alertMessage NOTIFY activeAlertChanged)
    // The alert offers "Allow" (the way to the settings page).
    Q_PROPERTY(bool isSettingsAlert READ isSettingsAlert NOTIFY activeAlertChanged)

    Q_PROPERTY(bool hasImportedVideo READ hasImportedVideo NOTIFY importedVideoChanged)
    Q_PROPERTY(double importedDuration READ importedDuration NOTIFY importedVideoChanged)
    // Bytes, or null when the size could not be read.
    Q_PROPERTY(QVariant importedFileSize READ importedFileSizeValue NOTIFY importedVideoChanged)

    Q_PROPERTY(bool isQualityDialogPresented READ isQualityDialogPresented NOTIFY isQualityDialogPresentedChanged)
    Q_PROPERTY(QString qualityDialogMessage READ qualityDialogMessage NOTIFY importedVideoChanged)
    // What the parts of the imported video cannot keep, shown under the quality buttons; empty
    // when they keep everything.
    Q_PROPERTY(QString qualityDialogNote READ qualityDialogNote NOTIFY qualityDialogNoteChanged)
    // The labels of the four quality buttons, in the order of the qualities.
    Q_PROPERTY(QStringList qualityButtonLabels READ qualityButtonLabels NOTIFY importedVideoChanged)
    // False once a split at the original quality found the video's format cannot be kept: the
    // dialog then offers the scaled qualities only, and says why.
    Q_PROPERTY(bool isOriginalAvailable READ isOriginalAvailable NOTIFY isOriginalAvailableChanged)
    // The size limit and the cut mode the dialog offers beside the qualities (SizeLimitChoice:
    // none, 16 MB, 25 MB, a typed size), the typed text, and why the limit can't be used as it
    // stands (the text is no size, or parts that small can't hold one second of the video at
    // some quality); empty when it can. Buttons of qualities the limit can't serve are disabled.
    Q_PROPERTY(QStringList sizeLimitLabels READ sizeLimitLabels CONSTANT)
    Q_PROPERTY(int sizeLimitChoice READ sizeLimitChoice NOTIFY splitChoiceChanged)
    Q_PROPERTY(QString customSizeLimitText READ customSizeLimitText NOTIFY splitChoiceChanged)
    Q_PROPERTY(QString sizeLimitProblem READ sizeLimitProblem NOTIFY importedVideoChanged)
    Q_PROPERTY(bool cutsAtPause READ cutsAtPause NOTIFY splitChoiceChanged)
    // At the original quality, each part ends before the last keyframe it reaches (nothing is
    // re-encoded); a cut at a pause and one at keyframes exclude each other.
    Q_PROPERTY(bool cutsAtKeyframes READ cutsAtKeyframes NOTIFY splitChoiceChanged)
    Q_PROPERTY(QVariantList qualityButtonsEnabled READ qualityButtonsEnabled NOTIFY importedVideoChanged)

    Q_PROPERTY(bool isProcessing READ isProcessing NOTIFY isProcessingChanged)
    Q_PROPERTY(bool hasSplitProgress READ hasSplitProgress NOTIFY splitProgressChanged)
    Q_PROPERTY(double fractionCompleted READ fractionCompleted NOTIFY splitProgressChanged)
    // "Part 2 of 3"; empty while no progress has arrived. With several videos "Video 2 of 3 · Part 1 of 4",
    // and "Video 2 of 3" while that video is copied.
    Q_PROPERTY(QString progressDetail READ progressDetail NOTIFY splitProgressChanged)
    // How many videos the run splits: 1, or several dropped or chosen together.
    Q_PROPERTY(int videoCount READ videoCount NOTIFY splitProgressChanged)
    Q_PROPERTY(bool isCancellingSplit READ isCancellingSplit NOTIFY isCancellingSplitChanged)

    Q_PROPERTY(QString processingErrorMessage READ processingErrorMessage NOTIFY processingErrorChanged)
    Q_PROPERTY(bool isProcessingErrorPresented READ isProcessingErrorPresented NOTIFY processingErrorChanged)

public:
    enum class AlertKind { settings, unsupportedFile, videoTooShort };
    Q_ENUM(AlertKind)
    enum class SizeLimitChoice { none, sixteenMB, twentyFiveMB, custom };
    Q_ENUM(SizeLimitChoice)

    struct Alert
    {
        AlertKind kind = AlertKind::unsupportedFile;
        QString message;
        bool operator==(const Alert &) const = default;
    };

    explicit SelectVideoViewModel(QObject *parent = nullptr);
    ~SelectVideoViewModel() override;

    AppEnvironment *environment() const { return m_environment; }
    void setEnvironment(AppEnvironment *environment);
    // Replaces the engine the environment provides (tests). Not owned; must outlive the view model.
    void setEngine(SplitEngine *engine) { m_injectedEngine = engine; }

    int platform() const { return m_platform; }
    void setPlatform(int platform);
    double cutPartSeconds() const { return m_choices.partLength(); }
    void setCutPartSeconds(double seconds);
    QString partLengthText() const;
    QString platformTitle() const;
    QString platformSymbolName() const;
    static QUrl videosFolder();

    bool isCameraPresented() const { return m_isCameraPresented; }
    bool isGalleryPresented() const { return m_isGalleryPresented; }
    bool isLoadingVideo() const { return m_isLoadingVideo; }

    std::optional<Alert> activeAlert() const { return m_activeAlert; }
    bool hasActiveAlert() const { return m_activeAlert.has_value(); }
    AlertKind alertKind() const { return m_activeAlert ? m_activeAlert->kind : AlertKind::unsupportedFile; }
    QString alertMessage() const { return m_activeAlert ? m_activeAlert->message : QString(); }
    bool isSettingsAlert() const { return m_activeAlert && m_activeAlert->kind == AlertKind::settings; }

    bool hasImportedVideo() const { return m_hasImportedVideo; }
    double importedDuration() const { return m_importedDuration; }
    std::optional<qint64> importedFileSize() const { return m_importedFileSize; }
    QVariant importedFileSizeValue() const;

    bool isQualityDialogPresented() const { return m_isQualityDialogPresented; }
    QString qualityDialogMessage() const;
    QString qualityDialogNote() const;
    QStringList qualityButtonLabels() const;
    bool isOriginalAvailable() const { return m_originalRefusal.isEmpty(); }

    static QStringList sizeLimitLabels();
    int sizeLimitChoice() const { return int(m_choices.sizeLimitChoice()); }
    QString customSizeLimitText() const { return m_choices.customSizeLimitText(); }
    QString sizeLimitProblem() const;
    bool cutsAtPause() const { return m_choices.cutsAtPause(); }
    bool cutsAtKeyframes() const { return m_choices.cutsAtKeyframes(); }
    QVariantList qualityButtonsEnabled() const;
    // Bytes per part as chosen: 0 without a limit, empty while the typed text is no size.
    std::optional<qint64> sizeLimit() const { return m_choices.sizeLimit(); }
    // What a split at the quality (raw value) is asked for, as the dialog stands.
    SplitOptions splitOptions(int quality) const;
    // What a split of the imported video at the quality (raw value) is expected to make, as the
    // dialog stands (see SplitEngine::forecast()).
    PartForecast::Forecast forecast(int quality) const;
    // Parts a split at the quality is expected to give: by the length, and with a limit as the
    // video's bytes fill parts of that size at that quality.
    qint64 estimatedPartCount(int quality) const;
    // Whether the limit lets a split at the quality begin: it holds the largest stretch of the
    // video a part must keep whole.
    bool limitServes(int quality) const;

    bool isProcessing() const { return m_isProcessing; }
    std::optional<SplitEngine::Progress> splitProgress() const { return m_splitProgress; }
    bool hasSplitProgress() const { return m_splitProgress.has_value(); }
    // Of the whole run: with several videos, of all of them.
    double fractionCompleted() const;
    QString progressDetail() const;
    int videoCount() const { return m_batch ? m_batch->size() : 1; }
    bool isCancellingSplit() const { return m_isCancellingSplit; }

    QString processingErrorMessage() const { return m_processingErrorMessage; }
    bool isProcessingErrorPresented() const { return m_isProcessingErrorPresented; }

    // The screen appeared: a video named on the command line is loaded now.
    Q_INVOKABLE void appear();

    // Camera card: checks access and the camera, then presents the camera page.
    Q_INVOKABLE void chooseCamera();
    // The camera page's answers, and its dismissal (after either answer).
    Q_INVOKABLE void cameraPicked(const QUrl &location);
    Q_INVOKABLE void cameraCancelledOrFailed();
    Q_INVOKABLE void cameraDismissed();

    // Gallery card: clears the documents folder and presents the file dialog (one file or several).
    Q_INVOKABLE void chooseGallery();
    // The file dialog's choice; it closes the dialog and loads the file.
    Q_INVOKABLE void galleryPicked(const QUrl &location);
    // The same with several files: they are split one after another (see importVideos()).
    Q_INVOKABLE void galleryPickedFiles(const QList<QUrl> &locations);
    // The file dialog closed without a choice.
    Q_INVOKABLE void galleryDismissed();
    // A video handed in from outside the dialogs (dropped on the window, named on the command
    // line): the same import and checks as a file from the dialog. False while the screen is busy.
    Q_INVOKABLE bool importVideo(const QUrl &location);
    // Several videos (dropped together): each is copied, checked and split in turn with the quality
    // chosen once; one that fails is reported at the end without stopping the others, and the
    // parts screen lists each video's parts. One video takes importVideo()'s way.
    Q_INVOKABLE bool importVideos(const QList<QUrl> &locations);

    // The quality dialog's buttons: a quality (raw value) starts the split; Cancel only closes.
    Q_INVOKABLE void startSplit(int quality);
    Q_INVOKABLE void dismissQualityDialog();
    // The dialog's size limit and cut mode; they stay for the next video.
    Q_INVOKABLE void chooseSizeLimit(int choice);
    Q_INVOKABLE void setCustomSizeLimitText(const QString &text);
    Q_INVOKABLE void setCutsAtPause(bool on);
    Q_INVOKABLE void setCutsAtKeyframes(bool on);
    // Stops the running split; the screen is usable again once the engine has stopped.
    Q_INVOKABLE void cancelSplit();
    // Stops the copy behind the loading spinner: the screen goes back to choosing, with no alert.
    Q_INVOKABLE void cancelLoading();

    // The warning alert: "Allow" of the settings alert opens the settings page; every button closes it.
    Q_INVOKABLE void allowAccess();
    Q_INVOKABLE void dismissAlert();
    Q_INVOKABLE void dismissProcessingError();

signals:
    void environmentChanged();
    void platformChanged();
    void cutPartSecondsChanged();
    void isCameraPresentedChanged();
    void isGalleryPresentedChanged();
    void isLoadingVideoChanged();
    void activeAlertChanged();
    void importedVideoChanged();
    void qualityDialogNoteChanged();
    void isQualityDialogPresentedChanged();
    void isOriginalAvailableChanged();
    void splitChoiceChanged();
    void isProcessingChanged();
    void splitProgressChanged();
    void isCancellingSplitChanged();
    void processingErrorChanged();

private:
    enum class Source { camera, library };
    using Imported = std::function<void(const base::Result<ImportedVideo> &)>;
    using SplitEnded = SplitEngine::Completion;

    bool isBusy() const;
    // Starts over with a new source: empties the documents folder, forgets the checked video.
    void clearForNewSource();
    // Copies the file into the working copy behind the spinner; `then` learns what came of it
    // (Cancelled after cancelLoading()).
    void loadIntoWorkingCopy(const QUrl &location, Source source, Imported then);
    void finishLoading(const base::Result<ImportedVideo> &result, Source source);
    void setOriginalRefusal(const QString &reason);
    void offerQualityDialog();
    void runSplit(const SplitOptions &options, SplitEnded then);
    void finishSplit(const base::Result<qint64> &partCount, int quality);
    void splitChoiceHasChanged();
    void measureForecasts();
    // Why the imported video cannot be split (the copy failed, no video, too short); empty when it can.
    std::optional<Alert> refusalOf(const base::Result<ImportedVideo> &imported) const;

    // Several videos (m_batch): the screen's steps for each, and the end of the run.
    void startBatch(const QList<QUrl> &locations);
    void prepare(const QUrl &source, Prepared done) override;
    void split(const QUrl &source, const SplitOptions &options, Split done) override;
    base::Result<QString> keep(const QUrl &source, qint64 partCount) override;
    void cancel() override;
    void finishBatch();

    void setCameraPresented(bool value);
    void setGalleryPresented(bool value);
    void setLoadingVideo(bool value);
    void setActiveAlert(std::optional<Alert> alert);
    void setImportedVideo(bool hasVideo, double duration, std::optional<qint64> fileSize);
    void setSourceNotes(const SourceNotes &notes);
    void setQualityDialogPresented(bool value);
    void setProcessing(bool value);
    void setSplitProgress(std::optional<SplitEngine::Progress> progress);
    void setCancellingSplit(bool value);
    void setProcessingError(const QString &message, bool presented);

    CaptureAuthorization *captureAuthorization() const;

    SplitEngine *engine() const;

    QPointer<AppEnvironment> m_environment;
    SplitEngine *m_injectedEngine = nullptr;
    // Set by cancelLoading(): the copy under way ends as cancelled, whatever it reports.
    bool m_loadCancelled = false;

    int m_platform = 0;
    SplitChoices m_choices;

    bool m_isCameraPresented = false;
    bool m_isGalleryPresented = false;
    bool m_isLoadingVideo = false;
    std::optional<Alert> m_activeAlert;
    bool m_hasImportedVideo = false;
    double m_importedDuration = 0.0;
    std::optional<qint64> m_importedFileSize;
    SourceNotes m_sourceNotes;
    bool m_isQualityDialogPresented = false;
    // Why the original quality cannot be had for this video; empty while it may be.
    QString m_originalRefusal;
    bool m_isProcessing = false;
    std::optional<SplitEngine::Progress> m_splitProgress;
    bool m_isCancellingSplit = false;
    QString m_processingErrorMessage;
    bool m_isProcessingErrorPresented = false;
    // While several videos are under way.
    std::unique_ptr<VideoBatch> m_batch;
};
