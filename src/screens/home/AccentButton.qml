import QtQuick
import QtQuick.Controls
import Partwise

// The primary button of a sheet: white semibold text on the accent gradient, with a green glow.
AbstractButton {
    id: button

    implicitHeight: label.implicitHeight + 28
    focusPolicy: Qt.TabFocus
    Accessible.name: text

    background: Item {
        SoftGlow {
            color: Theme.withOpacity(Theme.accentGreen, 0.35)
            glowWidth: parent.width
            glowHeight: parent.height
            blurRadius: 12
            anchors.centerIn: parent
            anchors.verticalCenterOffset: 4
        }
        GradientFill {
            anchors.fill: parent
            radius: 14
            gradient: Theme.accentGradient
        }
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: "black"
            opacity: button.down ? 0.15 : 0
        }
    }

    contentItem: Text {
        id: label
        text: button.text
        color: "white"
        font: Theme.font("ProximaNova-Semibold", 18)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
