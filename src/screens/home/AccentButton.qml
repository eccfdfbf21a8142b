import QtQuick
import QtQuick.Controls
import Partwise

// The primary button of a sheet or a screen: white semibold text, with an optional symbol before
// it, on the accent gradient, with a green glow.
AbstractButton {
    id: button

    // Drawn before the text when set.
    property string symbolName: ""
    property real cornerRadius: 14
    // The green glow under the button: blur radius and how far down it sits.
    property real glowRadius: 12
    property real glowOffset: 4

    verticalPadding: 14
    implicitHeight: label.implicitHeight + topPadding + bottomPadding
    focusPolicy: Qt.TabFocus
    Accessible.name: text

    background: Item {
        SoftGlow {
            color: Theme.withOpacity(Theme.accentGreen, 0.35)
            glowWidth: parent.width
            glowHeight: parent.height
            blurRadius: button.glowRadius
            anchors.centerIn: parent
            anchors.verticalCenterOffset: button.glowOffset
        }
        GradientFill {
            anchors.fill: parent
            radius: button.cornerRadius
            gradient: Theme.accentGradient
        }
        Rectangle {
            anchors.fill: parent
            radius: button.cornerRadius
            color: "black"
            opacity: button.down ? 0.15 : 0
        }
    }

    contentItem: Item {
        implicitWidth: labelRow.implicitWidth
        Row {
            id: labelRow
            anchors.centerIn: parent
            spacing: 8
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.symbolName.length > 0
                name: button.symbolName
                size: 20
                color: "white"
            }
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                color: "white"
                font: Theme.font("ProximaNova-Semibold", 18)
            }
        }
    }
}
