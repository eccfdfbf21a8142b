import QtQuick
import QtQuick.Controls
import Partwise

// The bottom sheet that asks for a custom part length: a wheel of the offered lengths and "Go".
// It opens and closes with the view model's flag; Escape, a tap outside or a downward swipe
// close it too. When it has finished closing it tells the view model, which then decides
// whether to open the selection screen.
Popup {
    id: sheet

    required property HomeViewModel viewModel

    readonly property real sheetWidth: Math.min(parent ? parent.width : 430, 700)

    width: sheetWidth
    // 296 points, or more when the bundled faces need taller lines than the design's.
    height: Math.max(296, sheetColumn.implicitHeight + 48)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    Connections {
        target: sheet.viewModel
        function onShowCustomTimeSheetChanged() {
            if (sheet.viewModel.showCustomTimeSheet)
                sheet.open()
            else
                sheet.close()
        }
    }
    onAboutToShow: {
        wheel.currentIndex = Math.max(0, wheel.secondsList.indexOf(viewModel.customSeconds))
        contentItem.y = 0
    }
    onClosed: viewModel.customTimeSheetDismissed()

    enter: Transition {
        NumberAnimation { property: "y"; from: sheet.parent ? sheet.parent.height : 0; to: sheet.parent ? sheet.parent.height - sheet.height : 0; duration: 260; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "y"; to: sheet.parent ? sheet.parent.height : 0; duration: 220; easing.type: Easing.InCubic }
    }

    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.45) }

    background: Item {
        clip: true
        GradientFill {
            width: parent.width
            height: parent.height + 20
            radius: 20
            gradient: Theme.backgroundGradient
        }
        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: -20
            radius: 20
            color: "transparent"
            border.color: Theme.hairline
        }
    }

    contentItem: Item {
        // Dragging the sheet's top (handle and titles) down far enough dismisses it, as a swipe
        // does; the wheel below keeps its own drags.
        SheetSwipeArea {
            id: swipe
            popup: sheet
            width: parent.width
            height: titles.y + titles.height + sheetColumn.anchors.margins
        }

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 6
            width: 36
            height: 5
            radius: 2.5
            color: Theme.hairline
        }

        Column {
            id: sheetColumn
            anchors.fill: parent
            anchors.margins: 24
            spacing: 20
            transform: Translate { y: swipe.offset }

            Column {
                id: titles
                width: parent.width
                topPadding: 8
                spacing: 6
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Custom Time Dialog")
                    color: Theme.textPrimary
                    font: Theme.font("ProximaNova-Semibold", 20)
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Choose split duration")
                    color: Theme.textSecondary
                    font: Theme.font("ProximaNova-Regular", 14)
                }
            }

            Tumbler {
                id: wheel
                objectName: "customTimeWheel"
                readonly property var secondsList: sheet.viewModel.customLengthRows.map(row => row.seconds)
                width: parent.width
                height: 130
                visibleItemCount: 5
                wrap: false
                model: sheet.viewModel.customLengthRows
                Accessible.name: qsTr("  Select Time")
                // Only the user's turns count: the wheel's own start at index 0 must not overwrite the choice.
                onCurrentIndexChanged: {
                    if (sheet.opened && currentIndex >= 0 && currentIndex < secondsList.length)
                        sheet.viewModel.customSeconds = secondsList[currentIndex]
                }

                background: Rectangle {
                    anchors.centerIn: parent
                    width: parent.width
                    height: 130 / 5 + 6
                    radius: 8
                    color: Theme.hairline
                }
                delegate: Text {
                    required property var modelData
                    required property int index
                    text: modelData.text
                    color: Theme.textPrimary
                    font: Theme.font(index === wheel.currentIndex ? "ProximaNova-Semibold" : "ProximaNova-Regular", 19)
                    opacity: 1.0 - Math.min(0.75, Math.abs(Tumbler.displacement) / (wheel.visibleItemCount / 2) * 0.8)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }

            AccentButton {
                objectName: "customTimeGoButton"
                width: parent.width
                text: qsTr("Go")
                onClicked: sheet.viewModel.confirmCustomTime()
            }
        }
    }
}
