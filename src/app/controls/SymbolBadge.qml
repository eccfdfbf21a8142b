import QtQuick
import Partwise

// A white symbol in a filled circle, sized by its width: a target's icon on its card and in the
// selection screen's capsule.
Rectangle {
    id: badge

    required property string symbolName
    property real symbolSize: 14
    property int symbolWeight: Font.Normal

    radius: width / 2
    color: Theme.accentGreen
    Accessible.ignored: true

    SymbolIcon {
        anchors.centerIn: parent
        name: badge.symbolName
        size: badge.symbolSize
        color: "white"
        font.weight: badge.symbolWeight
    }
}
