import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Partwise

// The share sheet: a bottom popup listing the activities for the items. It closes itself once an
// activity has finished or the user cancelled, and reports the outcome through `completed`.
// Presenters open it while their flag is set and clear the flag in `onClosed`.
Popup {
    id: sheet

    property AppEnvironment environment
    // File URLs, web links or text, in order.
    property var items: []
    // Raw ShareSheet activities that must not be offered.
    property var excludedActivityTypes: []
    signal completed(bool completed)

    parent: Overlay.overlay
    width: parent ? Math.min(parent.width, 520) : 430
    height: content.implicitHeight
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    modal: true
    focus: true
    padding: 0
    closePolicy: controller.isBusy ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside

    ShareSheetController {
        id: controller
        environment: sheet.environment
        onFinished: completed => {
            sheet.report(completed)
            sheet.close()
        }
    }

    // One outcome per opening: an activity's, or a cancel when the sheet closes without one.
    property bool reported: false
    function report(completed) {
        if (reported)
            return
        reported = true
        sheet.completed(completed)
    }

    // The activities are fixed when the sheet opens, as the platform's sheet is.
    onAboutToShow: {
        reported = false
        controller.items = sheet.items
        controller.excludedActivityTypes = sheet.excludedActivityTypes
    }
    onAboutToHide: report(false)

    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.45) }
    background: Rectangle {
        color: Theme.surfaceRaised
        radius: 16
        border.color: Theme.hairline
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 16; color: parent.color }
    }

    FolderDialog {
        id: folderDialog
        objectName: "shareFolderDialog"
        title: qsTr("Save to Folder")
        currentFolder: controller.startFolder
        onAccepted: controller.perform(pendingActivity, selectedFolder)
        property int pendingActivity: -1
    }

    contentItem: Column {
        id: content
        padding: 12
        spacing: 4

        Text {
            x: 16
            height: 36
            verticalAlignment: Text.AlignVCenter
            text: controller.isBusy ? qsTr("Working…") : qsTr("Share")
            color: Theme.textSecondary
            font: Theme.font("ProximaNova-Semibold", 13)
        }

        Repeater {
            model: controller.activities
            AbstractButton {
                required property var modelData
                objectName: modelData.identifier
                width: sheet.width - 24
                height: 48
                enabled: !controller.isBusy
                Accessible.name: modelData.title
                onClicked: {
                    if (modelData.needsFolder) {
                        folderDialog.pendingActivity = modelData.activity
                        folderDialog.open()
                    } else {
                        controller.perform(modelData.activity)
                    }
                }
                background: Rectangle {
                    radius: 10
                    color: parent.down ? Theme.hairline : "transparent"
                }
                contentItem: Row {
                    leftPadding: 16
                    spacing: 14
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: modelData.symbolName
                        size: 20
                        color: Theme.accentGreen
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData.title
                        color: Theme.textPrimary
                        font: Theme.font("ProximaNova-Regular", 16)
                    }
                }
            }
        }

        AbstractButton {
            objectName: "shareCancelButton"
            width: sheet.width - 24
            height: 48
            enabled: !controller.isBusy
            onClicked: sheet.close()
            background: Rectangle { radius: 10; color: Theme.hairline }
            contentItem: Text {
                text: qsTr("Cancel")
                color: Theme.textPrimary
                font: Theme.font("ProximaNova-Semibold", 16)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
