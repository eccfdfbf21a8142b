import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtMultimedia
import Partwise

// The parts of the split: a paused preview of the selected part, the list of parts with their
// thumbnails, and the two ways to export (save to the videos library in order, or share).
ScreenPage {
    id: page

    property int partCount: 0
    // Several videos' parts, each under its name (see VideoPartsViewModel.videos).
    property var videos: []
    property int quality: 0

    // Nothing leaves the screen while a save, a reversal or a share still needs the parts.
    hidesBackButton: vm.isBusy || shareSheet.isBusy

    // Parts not saved yet are lost on the way out: the screen asks first (see the leave prompt).
    property var pendingLeave: null
    leaveGuard: function(leave) {
        if (vm.requestLeave())
            return true
        page.pendingLeave = leave
        return false
    }

    VideoPartsViewModel {
        id: vm
        objectName: "videoPartsViewModel"
        environment: page.environment
        partCount: page.partCount
        videos: page.videos
        quality: page.quality
    }

    // Each appearance, the first one and the return from the reversed video, reloads the preview.
    StackView.onActivated: {
        vm.appear()
        // Back from the reversed video: the keys are where they were, and the ring shows it.
        if (focusBeforeCover)
            focusBeforeCover.forceActiveFocus(Qt.TabFocusReason)
        focusBeforeCover = null
    }
    StackView.onDeactivating: {
        focusBeforeCover = holdsKeyboardFocus(Window.activeFocusItem) ? Window.activeFocusItem : null
        vm.disappear()
    }
    property Item focusBeforeCover: null
    // A control of this screen that the keys (not a click) gave the focus to.
    function holdsKeyboardFocus(item) {
        if (!item || item.focusReason === Qt.MouseFocusReason)
            return false
        for (let parent = item.parent; parent; parent = parent.parent) {
            if (parent === page)
                return true
        }
        return false
    }
    Component.onCompleted: {
        if (!StackView.view)
            vm.appear()
    }

    ColumnLayout {
        id: content
        anchors.top: parent.top
        anchors.topMargin: page.navigationBarHeight
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: page.isRegularWidth ? Math.min(Theme.contentMaxWidth, page.width) : page.width
        spacing: 0

        // The preview: a new player for every generation, so a selection never reuses one.
        Repeater {
            model: vm.hasPreview ? [vm.previewGeneration] : []

            Rectangle {
                id: preview
                objectName: "partPreview"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spacingL
                Layout.rightMargin: Theme.spacingL
                Layout.topMargin: Theme.spacingM
                // Shorter in a short window, so that the list keeps room for three rows.
                Layout.preferredHeight: Math.max(150, Math.min(page.isRegularWidth ? 340 : 210, page.height - 540))
                radius: Theme.radiusM
                color: "black"
                clip: true

                VideoPlayer {
                    id: previewPlayer
                    objectName: "previewPlayer"
                    anchors.fill: parent
                    playback: vm.playback
                    source: vm.previewSource
                    // The part's first frame shows while it waits for the play button.
                    showsFirstFrame: true
                    takesKeys: page.isOnScreen
                }
                Rectangle {
                    anchors.fill: parent
                    radius: preview.radius
                    color: "transparent"
                    border.width: 1.5
                    border.color: Qt.rgba(1, 1, 1, 0.55)
                }

                PlayButton {
                    objectName: "previewPlayButton"
                    visible: !vm.playback.playing
                    anchors.centerIn: parent
                    // Pressed by the keys, it leaves the focus on the picture, which takes them from then on.
                    onClicked: {
                        const byKeys = activeFocus
                        vm.playback.play()
                        if (byKeys)
                            previewPlayer.takeFocus()
                    }
                }
            }
        }

        RowLayout {
            objectName: "videoPartsHeader"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacingL
            Layout.rightMargin: Theme.spacingL
            Layout.topMargin: Theme.spacingL
            Layout.bottomMargin: Theme.spacingS
            spacing: Theme.spacingS

            Text {
                objectName: "videoPartsTitle"
                Layout.fillWidth: true
                text: vm.listTitle
                color: Theme.textPrimary
                font: Theme.font("ProximaNova-Semibold", Theme.typeButton)
                elide: Text.ElideMiddle
            }
            Chip {
                objectName: "qualityChip"
                text: vm.qualityTitle
                textColor: Theme.accentGreen
                fill: Theme.withOpacity(Theme.accentGreen, 0.12)
            }
            Chip {
                objectName: "partCountChip"
                text: vm.partCountText
                textColor: Theme.textSecondary
                fill: Theme.surfaceRaised
            }
        }

        ListView {
            id: list
            objectName: "videoPartsList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: Theme.spacingL
            Layout.rightMargin: Theme.spacingL
            Layout.bottomMargin: Theme.spacingS
            clip: true
            spacing: Theme.spacingXS
            // Rows exist only while on screen, so only they load thumbnails.
            cacheBuffer: 0
            boundsBehavior: Flickable.StopAtBounds
            model: vm.partCount
            Accessible.role: Accessible.List
            Accessible.name: vm.partCountText
            ScrollBar.vertical: ScrollBar { policy: list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded }
            // The arrow keys move the list's current row; the keyboard's focus goes along with it.
            onCurrentIndexChanged: {
                if (activeFocus && currentItem && !currentItem.row.activeFocus)
                    currentItem.row.forceActiveFocus(Qt.TabFocusReason)
            }
            footer: Column {
                width: ListView.view.width - 10
                Repeater {
                    model: vm.failuresBefore(vm.partCount + 1)
                    FailedVideoLine { width: parent.width }
                }
            }
            // A video's name heads its first part when there are several videos.
            delegate: Column {
                id: entry
                property alias row: partRow
                required property int index
                readonly property string sectionTitle: vm.sectionTitle(index + 1)
                width: ListView.view.width - 10
                spacing: Theme.spacingXS

                // The videos that failed keep their place in the list, named with the reason.
                Repeater {
                    model: vm.failuresBefore(entry.index + 1)
                    FailedVideoLine { width: entry.width }
                }
                Text {
                    objectName: "videoSectionHeader_" + (entry.index + 1)
                    visible: entry.sectionTitle !== ""
                    width: parent.width
                    topPadding: entry.index > 0 ? Theme.spacingM : 0
                    text: entry.sectionTitle
                    color: Theme.textPrimary
                    font: Theme.font("ProximaNova-Semibold", Theme.typeHeadline)
                    elide: Text.ElideMiddle
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                VideoPartRow {
                    id: partRow
                    width: parent.width
                    partNumber: entry.index + 1
                    isSelected: vm.selectedIndex === partNumber
                    viewModel: vm
                    onSelect: vm.selectPart(partNumber)
                    onActiveFocusChanged: if (activeFocus) list.currentIndex = entry.index
                    onReverse: vm.reversePart(partNumber)
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacingL
            Layout.rightMargin: Theme.spacingL
            Layout.bottomMargin: Theme.spacingS
            spacing: Theme.spacingSM

            AbstractButton {
                id: exportSelectedButton
                objectName: "exportSelectedButton"
                Layout.fillWidth: true
                implicitHeight: selectedLabel.implicitHeight + 26
                Accessible.name: qsTr("Export Selected")
                onClicked: vm.presentExportSelectedDialog()
                FocusRing { controlRadius: Theme.radiusL }
                background: Rectangle {
                    radius: Theme.radiusL
                    color: Theme.withOpacity(Theme.accentGreen, exportSelectedButton.down ? 0.2 : 0.12)
                    border.width: 1
                    border.color: Theme.withOpacity(Theme.accentGreen, 0.65)
                }
                contentItem: Item {
                    implicitHeight: selectedLabel.implicitHeight
                    Row {
                        id: selectedLabel
                        anchors.centerIn: parent
                        spacing: Theme.spacingS
                        SymbolIcon { name: "square.and.arrow.up"; size: 20; color: Theme.accentGreen; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            text: qsTr("Export Selected")
                            color: Theme.accentGreen
                            font: Theme.font("ProximaNova-Semibold", Theme.typeButton)
                        }
                    }
                }
            }

            AccentButton {
                objectName: "exportAllButton"
                Layout.fillWidth: true
                text: qsTr("Export All")
                symbolName: "square.and.arrow.up.on.square"
                onClicked: vm.presentExportAllDialog()
            }

            Text {
                Layout.fillWidth: true
                text: qsTr("All parts stay in order: Photos uses consecutive times, and shared files are numbered 001, 002, and so on.")
                color: Theme.textSecondary
                font: Theme.font("ProximaNova-Regular", Theme.typeCaption)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Text {
                Layout.fillWidth: true
                // Names the buttons above it, which lead to the saving.
                text: qsTr("Use Save to Photos to place exports under Today.", "hint under the export buttons")
                color: Theme.accentGreen
                font: Theme.font("ProximaNova-Regular", Theme.typeCaption)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
    }

    component FailedVideoLine: Text {
        required property string modelData
        objectName: "failedVideoLine"
        topPadding: Theme.spacingM
        text: modelData
        color: Theme.textSecondary
        font: Theme.font("ProximaNova-Regular", Theme.typeFootnote)
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    component Chip: Rectangle {
        property alias text: chipLabel.text
        property alias textColor: chipLabel.color
        property alias fill: chip.color
        id: chip
        implicitWidth: chipLabel.implicitWidth + 20
        implicitHeight: chipLabel.implicitHeight + 8
        radius: height / 2
        Text {
            id: chipLabel
            anchors.centerIn: parent
            font: Theme.font("ProximaNova-Regular", Theme.typeFootnote)
        }
    }

    // Saving shows the spinner; a reversal its fraction and a Cancel.
    ProcessingOverlay {
        visible: vm.isProcessing
        fractionCompleted: vm.isReversing ? vm.reversalFraction : -1
        progressTitle: qsTr("Reversing…")
        detail: vm.reversalDetail
        cancellable: vm.isReversing
        cancelling: vm.isCancellingReversal
        onCancelRequested: vm.cancelReversal()
    }

    ChoiceSheet {
        objectName: "exportSelectedDialog"
        objectNamePrefix: "exportSelected"
        presented: vm.isExportSelectedDialogPresented
        title: qsTr("Export Selected")
        message: qsTr("Use Save to Photos to place exports under Today.")
        choices: [
            { name: "saveToPhotos", label: qsTr("Save to Photos") },
            { name: "share", label: qsTr("Share Selected") }
        ]
        onChosen: (index) => index === 0 ? vm.saveSelectedToPhotos() : vm.shareSelected()
        onDismissed: vm.dismissExportDialogs()
    }

    ChoiceSheet {
        objectName: "exportAllDialog"
        objectNamePrefix: "exportAll"
        presented: vm.isExportAllDialogPresented
        title: qsTr("Export All")
        message: qsTr("Choose how to export all video parts.")
        choices: [
            { name: "saveToPhotos", label: qsTr("Save All to Photos") },
            { name: "share", label: qsTr("Share All") }
        ]
        onChosen: (index) => index === 0 ? vm.saveAllToPhotos() : vm.shareAll()
        onDismissed: vm.dismissExportDialogs()
    }

    ShareSheetView {
        id: shareSheet
        objectName: "videoPartsShareSheet"
        environment: page.environment
        items: vm.shareItems
        excludedActivityTypes: vm.shareExcludedActivityTypes
        onCompleted: (completed, failure, folder) => vm.finishShare(completed, failure, folder)
    }
    Connections {
        target: vm
        // The sheet is shown for each new request and closed when the request is cleared.
        function onShareRequestChanged() {
            if (vm.hasShareRequest)
                shareSheet.open()
            else
                shareSheet.close()
        }
    }

    Alert {
        objectName: "leavePrompt"
        objectNamePrefix: "leavePrompt"
        presented: vm.isLeavePromptPresented
        title: qsTr("Leave without saving?")
        message: vm.leavePromptMessage
        cancelText: qsTr("Keep")
        confirmText: qsTr("Leave")
        confirmIsDestructive: true
        onConfirmed: vm.confirmLeave()
        onDismissed: vm.dismissLeavePrompt()
    }
    Connections {
        target: vm
        function onLeaveConfirmed() {
            const leave = page.pendingLeave
            page.pendingLeave = null
            if (leave)
                leave()
        }
    }

    Alert {
        objectName: "exportNoticeAlert"
        objectNamePrefix: "exportNotice"
        presented: vm.hasExportNotice
        title: vm.exportNoticeTitle
        message: vm.exportNoticeMessage
        linkText: vm.exportNoticeFolderText
        onLinkActivated: vm.openNoticeFolder()
        onDismissed: vm.dismissExportNotice()
    }
}
