import QtQuick
import QtQuick.Controls
import Partwise

// One part of the list: thumbnail with a play badge, "Partwise 001", Reverse and the selection
// mark. Tapping selects it; dragging it out of the window hands the part file over as a file.
AbstractButton {
    id: row

    required property int partNumber
    required property bool isSelected
    required property VideoPartsViewModel viewModel
    signal select()
    signal reverse()

    objectName: "videoPartRow_" + partNumber
    implicitHeight: tile.height + 2 * Theme.spacingSM
    focusPolicy: Qt.TabFocus
    Accessible.name: viewModel.partAccessibleName(partNumber, isSelected)
    Accessible.selectable: true
    Accessible.selected: isSelected
    onClicked: row.select()

    // The list clips its rows: the ring runs along the row's own edge.
    FocusRing { inset: true; controlRadius: Theme.radiusM }

    // Dragged with the mouse onto a file manager or a chat window, the row is the part file.
    // Touch keeps flicking the list.
    DragHandler {
        id: dragHandler
        target: null
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        grabPermissions: PointerHandler.CanTakeOverFromAnything
    }
    Drag.active: dragHandler.active
    Drag.dragType: Drag.Automatic
    Drag.supportedActions: Qt.CopyAction
    Drag.mimeData: ({ "text/uri-list": row.viewModel.partFileUrl(row.partNumber).toString() + "\r\n" })

    background: Rectangle {
        radius: Theme.radiusM
        color: row.isSelected ? Theme.withOpacity(Theme.accentGreen, 0.06) : Theme.surface
        border.width: 1
        border.color: row.isSelected ? Theme.withOpacity(Theme.accentGreen, 0.30) : Theme.hairline
    }

    contentItem: Item {
        Row {
            id: leading
            x: Theme.spacingML
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacingML

            Rectangle {
                id: tile
                width: 82
                height: 54
                radius: Theme.radiusSM
                color: Theme.surfaceRaised

                SymbolIcon {
                    anchors.centerIn: parent
                    visible: !thumbnail.hasImage
                    name: "film"
                    size: 18
                    color: Theme.hairline
                }
                PartThumbnail {
                    id: thumbnail
                    objectName: "partThumbnail_" + row.partNumber
                    anchors.fill: parent
                    radius: tile.radius
                    viewModel: row.viewModel
                    partNumber: row.partNumber
                }
                // The play badge: the play button's face, small.
                PlayFace {
                    anchors.centerIn: parent
                    width: 30
                    height: 30
                    outlineWidth: 1.5
                    symbolSize: 14
                    symbolNudge: 1
                }
                Rectangle {
                    anchors.fill: parent
                    radius: tile.radius
                    color: "transparent"
                    border.width: row.isSelected ? 2 : 1.5
                    border.color: row.isSelected ? Theme.accentGreen : Qt.rgba(1, 1, 1, 0.45)
                }
            }

            Text {
                id: title
                anchors.verticalCenter: parent.verticalCenter
                text: row.viewModel.partTitle(row.partNumber)
                color: Theme.textPrimary
                font: Theme.font("ProximaNova-Semibold", Theme.typeCallout)
            }
        }

        Row {
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacingML
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacingML

            AbstractButton {
                id: reverseButton
                objectName: "reverseButton_" + row.partNumber
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: reverseLabel.implicitWidth + 24
                implicitHeight: reverseLabel.implicitHeight + 12
                Accessible.name: reverseLabel.text
                onClicked: row.reverse()
                FocusRing { controlRadius: reverseButton.height / 2 }
                background: Rectangle {
                    radius: height / 2
                    color: Theme.withOpacity(Theme.accentGreen, reverseButton.down ? 0.24 : 0.12)
                }
                contentItem: Text {
                    id: reverseLabel
                    text: qsTr("Reverse")
                    color: Theme.accentGreen
                    font: Theme.font("ProximaNova-Regular", Theme.typeCaption)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }

            SymbolIcon {
                objectName: "selectionMark_" + row.partNumber
                anchors.verticalCenter: parent.verticalCenter
                name: row.isSelected ? "checkmark.circle.fill" : "circle"
                size: 20
                color: row.isSelected ? Theme.accentGreen : Theme.hairline
            }
        }
    }
}
