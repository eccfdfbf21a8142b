import QtQuick
import QtQuick.Controls
import Partwise

// A screen's main button: the text at the leading side and a symbol at the trailing side, white
// on the accent gradient, over a green glow.
AbstractButton {
    id: button

    property string symbolName
    // The glow under the button: opacity of its green and its blur radius.
    property real glowOpacity: 0.45
    property real glowRadius: 24

    implicitHeight: label.implicitHeight + 34
    focusPolicy: Qt.TabFocus
    Accessible.name: text

    background: Item {
        SoftGlow {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: 10
            color: Theme.withOpacity(Theme.accentGreen, button.glowOpacity)
            glowWidth: parent.width
            glowHeight: parent.height
            blurRadius: button.glowRadius
        }
        GradientFill {
            anchors.fill: parent
            radius: 20
            gradient: Theme.accentGradient
        }
        Rectangle {
            anchors.fill: parent
            radius: 20
            color: "black"
            opacity: button.down ? 0.15 : 0
        }
    }
    contentItem: Item {
        Text {
            id: label
            anchors.left: parent.left
            anchors.leftMargin: 26
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            color: "white"
            font: Theme.font("ProximaNova-Semibold", 19)
        }
        SymbolIcon {
            anchors.right: parent.right
            anchors.rightMargin: 26
            anchors.verticalCenter: parent.verticalCenter
            name: button.symbolName
            size: 26
            color: "white"
        }
    }
}
