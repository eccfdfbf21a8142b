import QtQuick
import QtQuick.Controls
import Partwise

// One way to get a video: icon tile, title over subtitle, chevron. The accessibility
// identifier is the objectName.
AbstractButton {
    id: card

    required property string systemImage
    required property string title
    required property string subtitle
    required property string accessibilityID

    objectName: accessibilityID
    padding: Theme.spacingXL
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    Accessible.name: title
    Accessible.description: subtitle

    FocusRing { controlRadius: Theme.radiusXL }

    background: Rectangle {
        radius: Theme.radiusXL
        color: card.down ? Theme.surfaceRaised : Theme.surface
        border.width: 1
        border.color: Theme.hairline
    }

    contentItem: Item {
        implicitHeight: 60
        Rectangle {
            id: tile
            width: 60
            height: 60
            radius: Theme.radiusL
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.withOpacity(Theme.accentGreen, 0.14)
            SymbolIcon {
                anchors.centerIn: parent
                name: card.systemImage
                size: 28
                color: Theme.accentGreen
            }
        }
        Column {
            anchors.left: tile.right
            anchors.leftMargin: Theme.spacingLX
            anchors.right: chevron.left
            anchors.rightMargin: Theme.spacingLX
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacingXXS
            Text {
                width: parent.width
                text: card.title
                color: Theme.textPrimary
                font: Theme.font("ProximaNova-Semibold", Theme.typeButton)
                elide: Text.ElideRight
            }
            Text {
                width: parent.width
                text: card.subtitle
                color: Theme.textSecondary
                font: Theme.font("ProximaNova-Regular", Theme.typeFootnote)
                elide: Text.ElideRight
            }
        }
        SymbolIcon {
            id: chevron
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.right"
            size: 16
            color: Theme.withOpacity(Theme.textSecondary, 0.5)
        }
    }
}
