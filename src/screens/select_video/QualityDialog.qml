import QtQuick
import QtQuick.Controls
import Partwise

// "Choose Quality": the message about the parts, one button per quality and Cancel, as a sheet
// rising from the bottom edge. `chosen` carries the quality's raw value.
Popup {
    id: dialog

    property string message: ""
    // The four quality labels in quality order.
    property var labels: []
    signal chosen(int quality)
    signal dismissed()
    // Follows the view model's flag; closing reports `dismissed`.
    property bool presented: false
    onPresentedChanged: presented ? open() : close()
    Component.onCompleted: if (presented) open()

    parent: Overlay.overlay
    x: (parent.width - width) / 2
    y: parent.height - height - 12
    width: Math.min(parent.width - 24, 460)
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: dialog.dismissed()

    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.5) }
    background: Item {}

    function choose(quality) {
        dialog.chosen(quality)
        dialog.close()
    }

    // One quality's row: a hairline above a full-width button.
    component QualityChoice: Column {
        id: choice
        required property string name
        required property string label
        signal picked()
        width: parent ? parent.width : 0
        Rectangle { width: parent.width; height: 1; color: Theme.hairline }
        SelectVideoAlertButton {
            objectName: "qualityButton_" + choice.name
            width: parent.width
            height: 54
            text: choice.label
            onClicked: choice.picked()
        }
    }

    contentItem: Column {
        spacing: 8

        Rectangle {
            width: parent.width
            height: choices.height
            radius: 14
            color: Theme.surfaceRaised
            border.width: 1
            border.color: Theme.hairline
            clip: true

            Column {
                id: choices
                width: parent.width
                Column {
                    width: parent.width
                    topPadding: 16
                    bottomPadding: 14
                    leftPadding: 18
                    rightPadding: 18
                    spacing: 6
                    Text {
                        width: parent.width - 36
                        text: qsTr("Choose Quality")
                        color: Theme.textSecondary
                        font: Theme.font("ProximaNova-Semibold", 14)
                        horizontalAlignment: Text.AlignHCenter
                    }
                    Text {
                        objectName: "qualityDialogMessage"
                        width: parent.width - 36
                        text: dialog.message
                        color: Theme.textSecondary
                        font: Theme.font("ProximaNova-Regular", 13)
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                    }
                }
                QualityChoice { name: "original"; label: dialog.labels[0] ?? ""; onPicked: dialog.choose(0) }
                QualityChoice { name: "fullHD"; label: dialog.labels[1] ?? ""; onPicked: dialog.choose(1) }
                QualityChoice { name: "hd"; label: dialog.labels[2] ?? ""; onPicked: dialog.choose(2) }
                QualityChoice { name: "compact"; label: dialog.labels[3] ?? ""; onPicked: dialog.choose(3) }
            }
        }

        Rectangle {
            width: parent.width
            height: 54
            radius: 14
            color: Theme.surfaceRaised
            border.width: 1
            border.color: Theme.hairline
            SelectVideoAlertButton {
                objectName: "qualityCancelButton"
                anchors.fill: parent
                text: qsTr("Cancel")
                cancelRole: true
                onClicked: dialog.close()
            }
        }
    }
}
