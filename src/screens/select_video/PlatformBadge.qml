import QtQuick
import Partwise

// The chosen target and its part length in a green capsule: "(icon) WhatsApp · 1m".
Rectangle {
    id: badge

    required property string title
    required property string symbolName
    required property string partLength

    implicitWidth: row.implicitWidth + 4 + 14
    implicitHeight: row.implicitHeight + 8
    radius: height / 2
    color: Theme.withOpacity(Theme.accentGreen, 0.14)

    Accessible.role: Accessible.StaticText
    Accessible.name: title + " · " + partLength

    Row {
        id: row
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacingS

        SymbolBadge {
            width: 26
            height: 26
            symbolName: badge.symbolName
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: badge.title
            color: Theme.textPrimary
            font: Theme.font("ProximaNova-Semibold", Theme.typeSubheadline)
            Accessible.ignored: true
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: -4
            text: "· " + badge.partLength
            color: Theme.textSecondary
            font: Theme.font("ProximaNova-Regular", Theme.typeSubheadline)
            Accessible.ignored: true
        }
    }
}
