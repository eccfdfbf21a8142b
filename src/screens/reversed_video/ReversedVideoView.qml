import QtQuick
import QtQuick.Controls
import Partwise

// The reversed copy of a part: the player with its poster and play button, "Set" to hand the file
// to the share sheet, and the promoted apps.
ScreenPage {
    id: page

    navigationTitle: qsTr("Reverse")

    ReversedVideoViewModel {
        id: vm
        objectName: "reversedVideoViewModel"
        environment: page.environment
    }

    StackView.onActivated: vm.appear()
    StackView.onDeactivating: vm.disappear()
    Component.onCompleted: Qt.callLater(vm.appear)

    Flickable {
        anchors.fill: parent
        anchors.topMargin: page.navigationBarHeight
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            // A wide window keeps the player, Set and the apps together in the middle, as the parts screen does.
            width: page.isRegularWidth ? Math.min(Theme.contentMaxWidth, parent.width) : parent.width
            anchors.horizontalCenter: parent.horizontalCenter
            bottomPadding: Theme.spacingXXL

            Item {
                id: playerArea
                objectName: "playerArea"
                x: Theme.spacingL
                width: parent.width - 2 * x
                height: video.y + video.height

                Item {
                    id: video
                    y: Theme.spacingL
                    width: parent.width
                    height: 250

                    // Shadow: black at 35 %, radius 16, 6 down.
                    SoftShadow {
                        offset: 6
                        color: Qt.rgba(0, 0, 0, 0.35)
                        blurRadius: 16
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: Theme.radiusM
                        color: "black"
                    }
                    // A click on the picture (or the poster) or Space plays and pauses; the seek
                    // bar shows once the poster is gone.
                    VideoPlayer {
                        id: reversedPlayer
                        objectName: "reversedPlayer"
                        anchors.fill: parent
                        anchors.margins: 1
                        playback: vm.playback
                        source: vm.source
                        takesKeys: page.isOnScreen
                    }
                    // Until playback first starts: the first frame, or a spinner while it is made.
                    Rectangle {
                        objectName: "posterCover"
                        anchors.fill: parent
                        anchors.margins: 1
                        radius: Theme.radiusM - anchors.margins
                        color: "black"
                        visible: !vm.hasStartedPlayback

                        StillImage {
                            objectName: "posterImage"
                            anchors.fill: parent
                            visible: vm.hasPosterImage
                            image: vm.posterImage
                        }
                        BusyIndicator {
                            objectName: "posterSpinner"
                            anchors.centerIn: parent
                            visible: !vm.hasPosterImage && vm.isLoadingPoster
                            running: visible && page.isOnScreen
                            palette.dark: "white"
                            Accessible.name: qsTr("Making the reversed copy")
                        }
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: Theme.radiusM
                        color: "transparent"
                        border.width: 1
                        border.color: Theme.hairline
                    }
                    PlayButton {
                        objectName: "playButton"
                        anchors.centerIn: parent
                        visible: !vm.playback.playing
                        // Pressed by the keys, it leaves the focus on the picture, which takes them from then on.
                        onClicked: {
                            const byKeys = activeFocus
                            vm.playback.play()
                            if (byKeys)
                                reversedPlayer.takeFocus()
                        }
                    }
                }
            }

            Item {
                width: parent.width
                height: setButton.y + setButton.height
                AccentButton {
                    id: setButton
                    objectName: "setButton"
                    x: Theme.spacingL
                    y: Theme.spacingXL
                    width: parent.width - 2 * Theme.spacingL
                    text: qsTr("Set")
                    symbolName: "square.and.arrow.up"
                    onClicked: vm.share()
                }
            }

            CrossPromoApps {
                objectName: "crossPromoBlock"
                x: Theme.spacingXXL
                width: parent.width - 2 * x
                topPadding: Theme.spacingXXL
                rows: [vm.firstPromoRow, vm.secondPromoRow]
                onAppTapped: url => vm.openCrossPromo(url)
            }
        }
    }

    ShareSheetView {
        id: shareSheet
        objectName: "reversedShareSheet"
        environment: page.environment
        items: vm.shareItems
        excludedActivityTypes: []
        onCompleted: (completed, failure) => vm.shareFinished(completed, failure)
    }
    Connections {
        target: vm
        function onIsSharePresentedChanged() {
            if (vm.isSharePresented)
                shareSheet.open()
            else
                shareSheet.close()
        }
    }

    Alert {
        objectName: "doneAlert"
        objectNamePrefix: "doneAlert"
        title: qsTr("Done")
        presented: vm.doneAlertPresented
        onDismissed: vm.doneAlertDismissed()
    }

    Alert {
        objectName: "shareFailedAlert"
        objectNamePrefix: "shareFailedAlert"
        title: qsTr("Export Failed")
        message: vm.shareFailure
        presented: vm.shareFailure.length > 0
        onDismissed: vm.shareFailureDismissed()
    }
}
