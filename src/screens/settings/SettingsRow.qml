import QtQuick
import QtQuick.Controls
import Partwise

// One tappable row: coloured tile with a symbol, the title, and a chevron at the trailing end.
AbstractButton {
    id: row

    property string symbolName
    property color iconColor
    property string title

    implicitHeight: 34 + 26
    focusPolicy: Qt.TabFocus
    Accessible.name: title

    FocusRing { inset: true }

    background: Rectangle {
        color: "white"
        opacity: row.down ? Theme.highlightPressedOpacity : (row.hovered ? Theme.highlightHoveredOpacity : 0)
    }

    contentItem: Item {
        Rectangle {
            id: tile
            anchors.left: parent.left
            anchors.leftMargin: Theme.spacingL
            anchors.verticalCenter: parent.verticalCenter
            width: 34
            height: 34
            radius: 9
            color: row.iconColor
            SymbolIcon {
                anchors.centerIn: parent
                name: row.symbolName
                size: 15
                color: "white"
                font.weight: Font.DemiBold
            }
        }
        Text {
            anchors.left: tile.right
            anchors.leftMargin: Theme.spacingML
            anchors.right: chevron.left
            anchors.rightMargin: Theme.spacingML
            anchors.verticalCenter: parent.verticalCenter
            text: row.title
            color: Theme.textPrimary
            font: Theme.font("ProximaNova-Regular", Theme.typeBody)
            elide: Text.ElideRight
        }
        SymbolIcon {
            id: chevron
            objectName: "settingsChevron"
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacingL
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.right"
            size: 12
            color: Theme.withOpacity(Theme.textSecondary, 0.4)
            font.weight: Font.DemiBold
        }
    }
}
