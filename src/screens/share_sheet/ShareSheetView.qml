import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Partwise

// The share sheet: a bottom sheet listing the activities for the items. It closes itself once an
// activity has finished or the user cancelled, and reports the outcome (the controller's one per
// opening) through `completed`: a failed activity's text in `failure`, and the folder the files
// are in when the activity put them somewhere.
// Presenters open it while their flag is set and clear the flag in `onClosed`.
BottomSheet {
    id: sheet

    property AppEnvironment environment
    // File URLs, web links or text, in order.
    property var items: []
    // Raw ShareSheet activities that must not be offered.
    property var excludedActivityTypes: []
    // An activity runs (a copy into a folder...): the items must stay where they are.
    readonly property bool isBusy: controller.isBusy
    signal completed(bool completed, string failure, url folder)

    surface: BottomSheet.Raised
    // Appears and goes at once, as the platform's share sheet does on the desktop.
    rises: false
    maximumWidth: 520
    height: content.implicitHeight
    closePolicy: controller.isBusy ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside

    ShareSheetController {
        id: controller
        environment: sheet.environment
        onConcluded: (completed, failure, folder) => sheet.completed(completed, failure, folder)
        onFinished: sheet.close()
    }

    // The activities are fixed when the sheet opens, as the platform's sheet is.
    onAboutToShow: {
        controller.items = sheet.items
        controller.excludedActivityTypes = sheet.excludedActivityTypes
        controller.begin()
    }
    onAboutToHide: controller.end()

    FolderDialog {
        id: folderDialog
        objectName: "shareFolderDialog"
        title: qsTr("Save to Folder")
        // The files are saved into the folder chosen: the button says so.
        acceptLabel: qsTr("Save")
        currentFolder: controller.startFolder
        onAccepted: controller.perform(pendingActivity, selectedFolder)
        property int pendingActivity: -1
    }

    contentItem: Column {
        id: content
        padding: Theme.spacingM
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("Share")
        spacing: Theme.spacingXXS

        Text {
            x: Theme.spacingL
            height: 36
            verticalAlignment: Text.AlignVCenter
            text: controller.isBusy ? qsTr("Working…") : qsTr("Share")
            color: Theme.textSecondary
            font: Theme.font("ProximaNova-Semibold", Theme.typeFootnote)
        }

        Repeater {
            model: controller.activities
            AbstractButton {
                required property var modelData
                objectName: modelData.identifier
                width: sheet.width - 2 * content.padding
                height: 48
                enabled: !controller.isBusy
                Accessible.name: modelData.title
                FocusRing { controlRadius: Theme.radiusSM }
                onClicked: {
                    if (modelData.needsFolder) {
                        folderDialog.pendingActivity = modelData.activity
                        folderDialog.open()
                    } else {
                        controller.perform(modelData.activity)
                    }
                }
                background: Rectangle {
                    radius: Theme.radiusSM
                    color: parent.down ? Theme.hairline : "transparent"
                }
                contentItem: Row {
                    leftPadding: Theme.spacingL
                    spacing: Theme.spacingML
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
                        font: Theme.font("ProximaNova-Regular", Theme.typeBody)
                    }
                }
            }
        }

        AbstractButton {
            objectName: "shareCancelButton"
            width: sheet.width - 2 * content.padding
            height: 48
            enabled: !controller.isBusy
            Accessible.name: qsTr("Cancel")
            onClicked: sheet.close()
            FocusRing { controlRadius: Theme.radiusSM }
            background: Rectangle { radius: Theme.radiusSM; color: Theme.hairline }
            contentItem: Text {
                text: qsTr("Cancel")
                color: Theme.textPrimary
                font: Theme.font("ProximaNova-Semibold", Theme.typeBody)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
