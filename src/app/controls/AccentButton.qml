import QtQuick
import QtQuick.Controls
import Partwise

// The app's one primary button: white semibold text on the accent gradient over a green glow,
// darkened while held down. Every screen's and sheet's main action is one of these, in one of
// three sizes:
//   Compact    in a sheet: the symbol (when set) before the centred text.
//   Regular    on a screen: the same, a little taller and rounder.
//   Prominent  a screen's call to action: the text at the leading edge, the symbol at the trailing one.
AbstractButton {
    id: button

    enum Size { Compact, Regular, Prominent }
    property int size: AccentButton.Regular
    readonly property bool prominent: size === AccentButton.Prominent

    // Drawn before the text, or at the trailing edge of a prominent button, when set.
    property string symbolName: ""
    // The green glow under the button: its strength and blur radius (both may be animated).
    property real glowOpacity: prominent ? 0.45 : Theme.accentGlowOpacity
    property real glowRadius: [12, 14, 24][size]

    readonly property real cornerRadius: [Theme.radiusM, Theme.radiusL, Theme.radiusXL][size]
    readonly property real glowOffset: [4, 5, 10][size]
    // A prominent button's text and symbol: how far in from the edges, and the symbol's size.
    readonly property real edgeInset: 26
    readonly property real trailingSymbolSize: 26

    verticalPadding: [14, 15, 17][size]
    implicitHeight: label.implicitHeight + topPadding + bottomPadding
    focusPolicy: Qt.TabFocus
    Accessible.name: text

    FocusRing { controlRadius: button.cornerRadius }

    background: Item {
        // Its strength as an opacity: a pulsing glow fades a picture drawn once.
        SoftShadow {
            offset: button.glowOffset
            color: Theme.accentGreen
            opacity: button.glowOpacity
            blurRadius: button.glowRadius
            layer.enabled: true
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
            opacity: button.down ? Theme.pressedShadeOpacity : 0
        }
    }

    contentItem: Item {
        implicitWidth: button.prominent ? spreadText.implicitWidth + button.trailingSymbolSize + 3 * button.edgeInset
                                        : centred.implicitWidth

        // Compact and regular: the symbol and the text, centred together.
        Row {
            id: centred
            anchors.centerIn: parent
            visible: !button.prominent
            spacing: Theme.spacingS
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
                font: Theme.font("ProximaNova-Semibold", button.prominent ? Theme.typeButtonLarge : Theme.typeButton)
            }
        }

        // Prominent: the text at the leading edge, the symbol at the trailing one.
        Item {
            anchors.fill: parent
            visible: button.prominent
            Text {
                id: spreadText
                anchors.left: parent.left
                anchors.leftMargin: button.edgeInset
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                color: "white"
                font: label.font
            }
            SymbolIcon {
                anchors.right: parent.right
                anchors.rightMargin: button.edgeInset
                anchors.verticalCenter: parent.verticalCenter
                name: parent.visible ? button.symbolName : ""
                size: button.trailingSymbolSize
                color: "white"
            }
        }
    }
}
