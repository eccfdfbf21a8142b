import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Partwise

// Choose a video for the chosen target: record one or open a file (also dropped on the window),
// pick the quality, and watch the split until the parts screen opens.
ScreenPage {
    id: page

    property int platform: 0
    property real cutPartSeconds: 60

    navigationTitle: qsTr("Select Video")
    hidesBackButton: vm.isProcessing || vm.isLoadingVideo

    SelectVideoViewModel {
        id: vm
        objectName: "selectVideoViewModel"
        environment: page.environment
        platform: page.platform
        cutPartSeconds: page.cutPartSeconds
    }

    Component.onCompleted: vm.appear()

    BackgroundGradient {
        anchors.fill: parent
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        anchors.topMargin: page.navigationBarHeight
        contentWidth: width
        contentHeight: column.height + Theme.spacingXXL
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: page.isRegularWidth ? Math.min(640, scroller.width) : scroller.width
            anchors.horizontalCenter: parent.horizontalCenter

            Column {
                objectName: "selectVideoHeader"
                x: Theme.spacingXXL
                width: parent.width - 2 * x
                topPadding: Theme.spacingS
                bottomPadding: Theme.spacingXXXL
                spacing: Theme.spacingXS

                PlatformBadge {
                    objectName: "platformBadge"
                    title: vm.platformTitle
                    symbolName: vm.platformSymbolName
                    partLength: vm.partLengthText
                }
                Item { width: 1; height: Theme.spacingXS }
                Text {
                    width: parent.width
                    text: qsTr("Choose Your Video")
                    color: Theme.textPrimary
                    font: Theme.font("ProximaNova-Semibold", Theme.typeTitle2)
                    wrapMode: Text.Wrap
                }
                Text {
                    width: parent.width
                    text: qsTr("Select from Photos or record a new video")
                    color: Theme.textSecondary
                    font: Theme.font("ProximaNova-Regular", Theme.typeSubheadline)
                    wrapMode: Text.Wrap
                }
            }

            Column {
                x: Theme.spacingXXL
                width: parent.width - 2 * x
                spacing: Theme.spacingML

                SourceCard {
                    width: parent.width
                    systemImage: "camera.fill"
                    title: qsTr("Camera")
                    subtitle: qsTr("Record a new video")
                    accessibilityID: "cameraCard"
                    onClicked: vm.chooseCamera()
                }
                SourceCard {
                    width: parent.width
                    systemImage: "photo.on.rectangle"
                    title: qsTr("Gallery")
                    subtitle: qsTr("Choose from your library")
                    accessibilityID: "galleryCard"
                    onClicked: vm.chooseGallery()
                }
            }
        }
    }

    // Video files dropped anywhere on the screen take the gallery's way in (several are split in turn).
    DropArea {
        id: dropArea
        objectName: "videoDropArea"
        anchors.fill: parent
        onEntered: (drag) => drag.accepted = drag.hasUrls && !vm.isProcessing && !vm.isLoadingVideo
        onDropped: (drop) => {
            if (drop.hasUrls && vm.importVideos(drop.urls))
                drop.acceptProposedAction()
        }
    }
    Rectangle {
        anchors.fill: parent
        visible: dropArea.containsDrag
        color: Theme.withOpacity(Theme.accentGreen, 0.08)
        border.width: 2
        border.color: Theme.accentGreen
    }

    ProcessingOverlay {
        visible: vm.isLoadingVideo || vm.isProcessing
        // With several videos the bar stays up while the next one is copied.
        fractionCompleted: vm.isProcessing && (vm.hasSplitProgress || vm.videoCount > 1) ? vm.fractionCompleted : -1
        detail: vm.progressDetail
        cancellable: vm.isProcessing || vm.isLoadingVideo
        cancelling: vm.isCancellingSplit
        onCancelRequested: vm.isLoadingVideo ? vm.cancelLoading() : vm.cancelSplit()
    }

    FileDialog {
        id: fileDialog
        objectName: "videoFileDialog"
        title: qsTr("Choose a Video")
        fileMode: FileDialog.OpenFiles
        // The page joins its window after it is created; the dialog needs the window to open in.
        parentWindow: page.Window.window
        currentFolder: vm.videosFolder
        nameFilters: [qsTr("Videos") + " (*.mp4 *.m4v *.mov *.qt *.mkv *.webm *.avi *.3gp *.3g2 *.mts *.m2ts *.ts *.mpg *.mpeg *.wmv *.flv *.ogv)",
                      qsTr("All files") + " (*)"]
        onAccepted: vm.galleryPickedFiles(selectedFiles)
        onRejected: vm.galleryDismissed()
    }
    Connections {
        target: vm
        function onIsGalleryPresentedChanged() {
            if (vm.isGalleryPresented)
                fileDialog.open()
        }
        function onIsCameraPresentedChanged() {
            if (vm.isCameraPresented)
                cameraSheet.open()
            else
                cameraSheet.close()
        }
    }

    Popup {
        id: cameraSheet
        objectName: "cameraSheet"
        parent: Overlay.overlay
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        modal: true
        padding: 0
        closePolicy: Popup.NoAutoClose
        onClosed: vm.cameraDismissed()
        contentItem: Loader {
            active: cameraSheet.opened || cameraSheet.visible
            focus: true
            sourceComponent: VideoPicker {
                focus: true
                onPicked: (location) => vm.cameraPicked(location)
                onCancelOrFail: vm.cameraCancelledOrFailed()
            }
        }
    }

    QualityDialog {
        id: qualityDialog
        objectName: "qualityDialog"
        presented: vm.isQualityDialogPresented
        message: vm.qualityDialogMessage
        labels: vm.qualityButtonLabels
        enabledQualities: vm.qualityButtonsEnabled
        offersOriginal: vm.isOriginalAvailable
        sizeLimitLabels: vm.sizeLimitLabels
        sizeLimitChoice: vm.sizeLimitChoice
        customSizeLimitText: vm.customSizeLimitText
        sizeLimitProblem: vm.sizeLimitProblem
        note: vm.qualityDialogNote
        cutsAtPause: vm.cutsAtPause
        cutsAtKeyframes: vm.cutsAtKeyframes
        onSizeLimitChosen: (choice) => vm.chooseSizeLimit(choice)
        onCustomSizeLimitEdited: (text) => vm.setCustomSizeLimitText(text)
        onCutsAtPauseToggled: (on) => vm.setCutsAtPause(on)
        onCutsAtKeyframesToggled: (on) => vm.setCutsAtKeyframes(on)
        onChosen: (quality) => vm.startSplit(quality)
        onDismissed: vm.dismissQualityDialog()
    }

    Alert {
        objectName: "warningAlert"
        objectNamePrefix: "warningAlert"
        presented: vm.hasActiveAlert
        title: qsTr("Warning")
        message: vm.alertMessage
        confirmText: vm.isSettingsAlert ? qsTr("Allow") : ""
        onConfirmed: vm.allowAccess()
        onDismissed: vm.dismissAlert()
    }

    Alert {
        objectName: "processingFailedAlert"
        objectNamePrefix: "processingFailedAlert"
        presented: vm.isProcessingErrorPresented
        title: qsTr("Processing Failed")
        message: vm.processingErrorMessage
        onDismissed: vm.dismissProcessingError()
    }
}
