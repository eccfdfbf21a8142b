import QtQuick
import QtQuick.Controls
import Partwise

// The round play button over a video: a white play symbol in a dark translucent circle with a
// white outline and a soft shadow.
AbstractButton {
    id: button

    width: 56
    height: 56
    focusPolicy: Qt.TabFocus
    Accessible.name: qsTr("Play video")

    background: Item {
        SoftGlow {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: 3
            color: Qt.rgba(0, 0, 0, 0.45)
            glowWidth: button.width
            glowHeight: button.height
            blurRadius: 8
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Qt.rgba(0, 0, 0, button.down ? 0.8 : 0.68)
            border.width: 2
            border.color: Qt.rgba(1, 1, 1, 0.85)
        }
    }
    contentItem: SymbolIcon {
        name: "play.fill"
        size: 30
        color: "white"
    }
}
