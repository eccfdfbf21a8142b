import QtQuick
import QtQuick.Controls
import Partwise

// The round play button over a video: a white play symbol in a dark translucent circle with a
// white outline and a soft shadow. The symbol sits a little right of the middle, where a
// triangle looks centred.
AbstractButton {
    id: button

    width: Theme.playButtonSize
    height: Theme.playButtonSize
    focusPolicy: Qt.TabFocus
    Accessible.name: qsTr("Play video")

    FocusRing { controlRadius: button.width / 2 }

    background: Item {
        SoftShadow {
            offset: 3
            color: Qt.rgba(0, 0, 0, 0.45)
            blurRadius: 8
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: button.down ? Qt.rgba(0, 0, 0, 0.8) : Theme.videoControlFill
            border.width: 2
            border.color: Theme.videoControlOutline
        }
    }
    contentItem: SymbolIcon {
        name: "play.fill"
        size: 26
        color: "white"
        leftPadding: 3
    }
}
