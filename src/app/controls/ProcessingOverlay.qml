import QtQuick
import QtQuick.Controls
import Partwise

// Covers the whole window while work blocks it, the navigation bar included: a spinner with
// "Processing…" when no fraction is known (fractionCompleted < 0), the conversion progress
// otherwise. Swallows every input underneath, the keyboard's too: it takes the focus from what
// it covers (Space on a covered button does nothing). With `cancellable` a Cancel button stops
// the work, and so does Escape; Tab reaches the button. Shown while `visible` is bound true.
Popup {
    id: overlay

    // Below 0: unknown, shows the spinner.
    property real fractionCompleted: -1
    property string detail: ""
    // The line under the bar while a fraction is shown.
    property string progressTitle: qsTr("Converting…")
    property bool cancellable: false
    property bool cancelling: false
    signal cancelRequested()

    parent: Overlay.overlay
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    // Modal, so that nothing under it takes a click, a key or the focus; it dims by itself.
    modal: true
    dim: false
    focus: true
    closePolicy: Popup.NoAutoClose
    background: null

    contentItem: Rectangle {
        objectName: "processingOverlay"
        color: Qt.rgba(0, 0, 0, 0.65)
        focus: true

        // Nothing under the overlay can be reached while it is shown.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            preventStealing: true
            onWheel: (wheel) => wheel.accepted = true
        }
        // Every key stops here, Tab included, so the focus cannot move to what lies under it: Tab
        // goes to Cancel, Escape cancels.
        Keys.onPressed: (event) => {
            event.accepted = true
            if (event.key === Qt.Key_Escape && cancelButton.visible && cancelButton.enabled)
                cancelButton.clicked()
            else if ((event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) && cancelButton.visible)
                cancelButton.forceActiveFocus(Qt.TabFocusReason)
        }
        Keys.onReleased: (event) => event.accepted = true

        Rectangle {
            id: card
            anchors.centerIn: parent
            width: column.width + 72
            height: column.height + 72
            radius: Theme.radiusXXL
            color: Theme.withOpacity(Theme.surface, 0.97)
            border.width: 1
            border.color: Theme.hairline

            Column {
                id: column
                anchors.centerIn: parent
                spacing: Theme.spacingXL

                Column {
                    visible: overlay.fractionCompleted < 0
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Theme.spacingL
                    BusyIndicator {
                        objectName: "processingSpinner"
                        anchors.horizontalCenter: parent.horizontalCenter
                        running: parent.visible
                        palette.dark: Theme.accentGreen
                        Accessible.name: qsTr("Processing…")
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        Accessible.ignored: true
                        text: qsTr("Processing…")
                        color: Theme.textSecondary
                        font: Theme.font("ProximaNova-Regular", Theme.typeSubheadline)
                    }
                }

                ConversionProgressContent {
                    visible: overlay.fractionCompleted >= 0
                    fractionCompleted: Math.max(0, overlay.fractionCompleted)
                    detail: overlay.detail
                    title: overlay.progressTitle
                }

                AbstractButton {
                    id: cancelButton
                    objectName: "cancelProcessingButton"
                    visible: overlay.cancellable
                    enabled: !overlay.cancelling
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 140
                    height: 40
                    onClicked: overlay.cancelRequested()
                    FocusRing { controlRadius: cancelButton.height / 2 }
                    Accessible.name: label.text
                    background: Rectangle {
                        radius: height / 2
                        color: cancelButton.down ? Theme.surfaceRaised : "transparent"
                        border.width: 1
                        border.color: Theme.hairline
                    }
                    contentItem: Text {
                        id: label
                        text: overlay.cancelling ? qsTr("Cancelling…") : qsTr("Cancel")
                        color: overlay.cancelling ? Theme.textSecondary : Theme.textPrimary
                        font: Theme.font("ProximaNova-Semibold", Theme.typeCallout)
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }
    }
}
