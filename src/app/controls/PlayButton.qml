import QtQuick
import QtQuick.Controls
import Partwise

// The round play button over a video: the play face (PlayFace) with a soft shadow.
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
        PlayFace {
            anchors.fill: parent
            pressed: button.down
        }
    }
    contentItem: Item {}
}
