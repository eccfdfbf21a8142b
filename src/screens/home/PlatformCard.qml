import QtQuick
import QtQuick.Controls
import Partwise

// One target on the home screen: the glowing icon circle and the title on a dark card.
AbstractButton {
    id: card

    property string title
    property string symbolName
    property bool isRegularWidth: false

    readonly property real glowSize: isRegularWidth ? 74 : 52
    readonly property real glowBlur: isRegularWidth ? 14 : 10
    readonly property real circleSize: isRegularWidth ? 64 : 48
    readonly property real symbolSize: isRegularWidth ? 28 : 22
    readonly property real titleSize: isRegularWidth ? 15 : 13
    readonly property real cardPadding: isRegularWidth ? 28 : 16

    implicitHeight: label.implicitHeight + 2 * cardPadding
    Accessible.name: title
    focusPolicy: Qt.TabFocus

    FocusRing { controlRadius: cardFace.radius }

    background: Item {
        // Shadow: accent green at 8 %, radius 8, 4 down.
        SoftShadow {
            offset: 4
            color: Theme.withOpacity(Theme.accentGreen, 0.08)
            blurRadius: 8
        }
        Rectangle {
            id: cardFace
            anchors.fill: parent
            radius: 18
            border.width: 1
            border.color: Theme.withOpacity(Theme.accentGreen, 0.18)
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.surface }
                GradientStop { position: 1; color: Theme.withOpacity(Theme.surface, 0.85) }
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: cardFace.radius
            color: "white"
            opacity: card.down ? Theme.highlightPressedOpacity : (card.hovered ? Theme.highlightHoveredOpacity : 0)
        }
    }

    contentItem: Item {
        Column {
            id: label
            anchors.centerIn: parent
            width: parent.width
            spacing: Theme.spacingML

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: card.glowSize
                height: card.glowSize

                SoftGlow {
                    color: Theme.withOpacity(Theme.accentGreen, 0.22)
                    glowWidth: card.glowSize
                    glowHeight: card.glowSize
                    blurRadius: card.glowBlur
                    anchors.centerIn: parent
                }
                // Shadow of the icon circle: 45 %, radius 5, 2 down.
                SoftGlow {
                    color: Theme.withOpacity(Theme.accentGreen, 0.45)
                    glowWidth: card.circleSize
                    glowHeight: card.circleSize
                    blurRadius: 5
                    anchors.centerIn: parent
                    anchors.verticalCenterOffset: 2
                }
                SymbolBadge {
                    anchors.centerIn: parent
                    width: card.circleSize
                    height: card.circleSize
                    symbolName: card.symbolName
                    symbolSize: card.symbolSize
                    symbolWeight: Font.DemiBold
                }
            }

            Text {
                width: parent.width - 8
                anchors.horizontalCenter: parent.horizontalCenter
                horizontalAlignment: Text.AlignHCenter
                text: card.title
                color: Theme.textPrimary
                font: Theme.font("ProximaNova-Regular", card.titleSize)
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor(card.titleSize * 0.8)
                elide: Text.ElideRight
            }
        }
    }
}
