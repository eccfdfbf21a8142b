import QtQuick
import QtQuick.Controls
import Partwise

// A choice dialog as a sheet rising from the bottom edge, floating just off it: a title and a
// message, one full-width button per choice, and a separate Cancel. Every button closes it;
// `chosen` carries the index of the choice. Buttons are named objectNamePrefix + "Button_" + the choice's name.
BottomSheet {
    id: dialog

    property string title: ""
    property string message: ""
    // [{ name, label, hidden, disabled }] in display order; a hidden choice keeps its index but is
    // not shown, a disabled one is shown dimmed and can't be chosen.
    property var choices: []
    // Items between the message and the choices: settings the choice is made with.
    property alias extras: extrasSlot.data
    property string objectNamePrefix: "choice"
    signal chosen(int index)
    signal dismissed()
    // Follows the view model's flag; closing reports `dismissed`.
    property bool presented: false
    onPresentedChanged: presented ? open() : close()
    Component.onCompleted: if (presented) open()

    surface: BottomSheet.Bare
    rises: false
    gap: Theme.spacingM
    maximumWidth: 460
    onClosed: dialog.dismissed()

    // Taller than the window allows, it scrolls: every choice and Cancel can be reached.
    contentItem: Flickable {
        implicitHeight: Math.min(sheetColumn.height, dialog.parent ? dialog.parent.height - 2 * dialog.gap : sheetColumn.height)
        contentWidth: width
        contentHeight: sheetColumn.height
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: interactive

        Column {
            id: sheetColumn
            width: parent.width
            spacing: Theme.spacingS
            Accessible.role: Accessible.Dialog
            Accessible.name: dialog.title
            Accessible.description: dialog.message

            Rectangle {
                width: parent.width
                height: column.height
                radius: Theme.radiusM
                color: Theme.surfaceRaised
                border.width: 1
                border.color: Theme.hairline
                clip: true

                Column {
                    id: column
                    width: parent.width
                    Column {
                        width: parent.width
                        topPadding: Theme.spacingL
                        bottomPadding: Theme.spacingML
                        leftPadding: Theme.spacingLX
                        rightPadding: Theme.spacingLX
                        spacing: Theme.spacingXS
                        Text {
                            objectName: dialog.objectNamePrefix + "DialogTitle"
                            width: parent.width - 2 * Theme.spacingLX
                            text: dialog.title
                            color: Theme.textSecondary
                            font: Theme.font("ProximaNova-Semibold", Theme.typeSubheadline)
                            horizontalAlignment: Text.AlignHCenter
                        }
                        Text {
                            objectName: dialog.objectNamePrefix + "DialogMessage"
                            width: parent.width - 2 * Theme.spacingLX
                            text: dialog.message
                            color: Theme.textSecondary
                            font: Theme.font("ProximaNova-Regular", Theme.typeFootnote)
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                        }
                    }
                    Item {
                        id: extrasSlot
                        width: parent.width
                        height: childrenRect.height
                        visible: children.length > 0
                    }
                    Repeater {
                        model: dialog.choices
                        // One choice: a hairline above a full-width button.
                        Column {
                            required property var modelData
                            required property int index
                            width: column.width
                            visible: modelData.hidden !== true
                            Rectangle { width: parent.width; height: 1; color: Theme.hairline }
                            AlertButton {
                                objectName: dialog.objectNamePrefix + "Button_" + modelData.name
                                width: parent.width
                                // Grows with a label that wraps.
                                height: Math.max(54, implicitHeight)
                                text: modelData.label
                                enabled: modelData.disabled !== true
                                opacity: enabled ? 1 : 0.4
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
                radius: Theme.radiusM
                color: Theme.surfaceRaised
                border.width: 1
                border.color: Theme.hairline
                AlertButton {
                    objectName: dialog.objectNamePrefix + "CancelButton"
                    anchors.fill: parent
                    text: qsTr("Cancel")
                    cancelRole: true
                    onClicked: dialog.close()
                }
            }
        }
    }
}
