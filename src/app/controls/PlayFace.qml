import QtQuick
import Partwise

// The face of the round play control over video: a white play symbol in a dark translucent
// circle with a white outline. The symbol sits a little right of the middle, where a triangle
// looks centred. Sized by its width: the play button wears it whole, a part row's thumbnail as
// a small badge.
Rectangle {
    id: face

    property real outlineWidth: 2
    property real symbolSize: 26
    // How far right of the middle the symbol sits.
    property real symbolNudge: 1.5
    property bool pressed: false

    radius: width / 2
    color: pressed ? Qt.rgba(0, 0, 0, 0.8) : Theme.videoControlFill
    border.width: outlineWidth
    border.color: Theme.videoControlOutline
    Accessible.ignored: true

    SymbolIcon {
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: face.symbolNudge
        name: "play.fill"
        size: face.symbolSize
        color: "white"
    }
}
