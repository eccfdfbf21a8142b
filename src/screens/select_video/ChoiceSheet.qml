import QtQuick
import QtQuick.Controls
import Partwise

// A choice dialog as a sheet rising from the bottom edge: a title and a message, one full-width
// button per choice, and a separate Cancel. Every button closes it; `chosen` carries the index
// of the choice. Buttons are named objectNamePrefix + "Button_" + the choice's name.
Popup {
    id: dialog

    property string title: ""
    property string message: ""
    // [{ name, label }] in display order.
    property var choices: []
    property string objectNamePrefix: "choice"
    signal chosen(int index)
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

    contentItem: Column {
        spacing: 8

        Rectangle {
            width: parent.width
            height: column.height
            radius: 14
            color: Theme.surfaceRaised
            border.width: 1
            border.color: Theme.hairline
            clip: true

            Column {
                id: column
                width: parent.width
                Column {
                    width: parent.width
                    topPadding: 16
                    bottomPadding: 14
                    leftPadding: 18
                    rightPadding: 18
                    spacing: 6
                    Text {
                        objectName: dialog.objectNamePrefix + "DialogTitle"
                        width: parent.width - 36
                        text: dialog.title
                        color: Theme.textSecondary
                        font: Theme.font("ProximaNova-Semibold", 14)
                        horizontalAlignment: Text.AlignHCenter
                    }
                    Text {
                        objectName: dialog.objectNamePrefix + "DialogMessage"
                        width: parent.width - 36
                        text: dialog.message
                        color: Theme.textSecondary
                        font: Theme.font("ProximaNova-Regular", 13)
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                    }
                }
                Repeater {
                    model: dialog.choices
                    // One choice: a hairline above a full-width button.
                    Column {
                        required property var modelData
                        required property int index
                        width: column.width
                        Rectangle { width: parent.width; height: 1; color: Theme.hairline }
                        SelectVideoAlertButton {
                            objectName: dialog.objectNamePrefix + "Button_" + modelData.name
                            width: parent.width
                            height: 54
                            text: modelData.label
                            onClicked: {
                                dialog.chosen(index)
                                dialog.close()
                            }
                        }
                    }
                }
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
                objectName: dialog.objectNamePrefix + "CancelButton"
                anchors.fill: parent
                text: qsTr("Cancel")
                cancelRole: true
                onClicked: dialog.close()
            }
        }
    }
}
