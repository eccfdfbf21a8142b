import QtQuick
import QtQuick.Controls
import Partwise

// The bottom sheet that asks for a custom part length: a wheel of the offered lengths and "Go".
// The wheel has the focus: the arrow keys, a mouse wheel's notch or a click on an entry move it by
// one entry or to that entry, and Return takes the length as Go does. It opens and closes with the
// view model's flag; Escape, a tap outside or a downward swipe close it too. When it has finished
// closing it tells the view model, which then decides whether to open the selection screen.
BottomSheet {
    id: sheet

    required property HomeViewModel viewModel

    // 296 points, or more when the bundled faces need taller lines than the design's.
    height: Math.max(296, sheetColumn.implicitHeight + 2 * sheetColumn.anchors.margins)
    // Dragging the sheet's top (handle and titles) down far enough dismisses it, as a swipe
    // does; the wheel below keeps its own drags.
    grabHeight: titles.y + titles.height + sheetColumn.anchors.margins
    showsHandle: true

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
        lengthWheel.currentIndex = Math.max(0, lengthWheel.secondsList.indexOf(viewModel.customSeconds))
        contentItem.y = 0
    }
    onClosed: viewModel.customTimeSheetDismissed()

    contentItem: Item {
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("Custom Time Dialog")
        Accessible.description: qsTr("Choose split duration")
        Column {
            id: sheetColumn
            anchors.fill: parent
            anchors.margins: Theme.spacingXXL
            spacing: Theme.spacingXL
            transform: Translate { y: sheet.dragOffset }

            Column {
                id: titles
                width: parent.width
                topPadding: Theme.spacingS
                spacing: Theme.spacingXS
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Custom Time Dialog")
                    color: Theme.textPrimary
                    font: Theme.font("ProximaNova-Semibold", Theme.typeTitle3)
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Choose split duration")
                    color: Theme.textSecondary
                    font: Theme.font("ProximaNova-Regular", Theme.typeSubheadline)
                }
            }

            Tumbler {
                id: lengthWheel
                objectName: "customTimeWheel"
                readonly property var secondsList: sheet.viewModel.customLengthRows.map(row => row.seconds)
                width: parent.width
                height: 130
                visibleItemCount: 5
                wrap: false
                model: sheet.viewModel.customLengthRows
                Accessible.name: qsTr("  Select Time")
                Accessible.description: currentItem ? currentItem.text : ""
                focus: true

                function step(entries) {
                    currentIndex = Math.max(0, Math.min(count - 1, currentIndex + entries))
                }
                // One entry per notch of a mouse wheel (the list inside would scroll three), with a
                // touchpad's small steps added up to whole notches.
                MouseArea {
                    anchors.fill: parent
                    z: 1
                    acceptedButtons: Qt.NoButton
                    property real pending: 0
                    onWheel: (event) => {
                        pending += event.angleDelta.y
                        const notches = pending > 0 ? Math.floor(pending / 120) : Math.ceil(pending / 120)
                        pending -= notches * 120
                        lengthWheel.step(-notches)
                    }
                }
                // Only the user's turns count: the wheel's own start at index 0 must not overwrite the choice.
                onCurrentIndexChanged: {
                    if (sheet.opened && currentIndex >= 0 && currentIndex < secondsList.length)
                        sheet.viewModel.customSeconds = secondsList[currentIndex]
                }

                background: Rectangle {
                    anchors.centerIn: parent
                    width: parent.width
                    height: lengthWheel.height / lengthWheel.visibleItemCount + Theme.spacingXS
                    radius: Theme.radiusS
                    color: Theme.hairline
                    FocusRing {
                        control: lengthWheel
                        // Along the band's own edge, clear of the entries above and below.
                        inset: true
                        controlRadius: Theme.radiusS
                        onActivated: sheet.viewModel.confirmCustomTime()
                    }
                }
                delegate: Text {
                    required property var modelData
                    required property int index
                    objectName: "customTimeEntry_" + index
                    text: modelData.text
                    color: Theme.textPrimary
                    font: Theme.font(index === lengthWheel.currentIndex ? "ProximaNova-Semibold" : "ProximaNova-Regular", Theme.typeButtonLarge)
                    opacity: 1.0 - Math.min(0.75, Math.abs(Tumbler.displacement) / (lengthWheel.visibleItemCount / 2) * 0.8)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    // A click on an entry turns the wheel to it (a MouseArea's own `wheel` would hide an id of that name here).
                    MouseArea {
                        anchors.fill: parent
                        onClicked: lengthWheel.currentIndex = parent.index
                    }
                }
            }

            AccentButton {
                objectName: "customTimeGoButton"
                width: parent.width
                size: AccentButton.Compact
                text: qsTr("Go")
                onClicked: sheet.viewModel.confirmCustomTime()
            }
        }
    }
}
