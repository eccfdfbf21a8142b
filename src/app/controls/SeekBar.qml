import QtQuick
import QtQuick.Controls
import Partwise

// A video's seek bar along the bottom of its picture: the time played, a slider over the whole
// video and its duration, on a dark strip that keeps them readable over any frame. Bound to a
// view model's VideoPlayback; dragging pauses the video until the handle is let go.
Rectangle {
    id: bar

    required property QtObject playback

    implicitHeight: 34
    color: Qt.rgba(0, 0, 0, 0.45)

    Text {
        id: positionLabel
        objectName: "seekBarPosition"
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacingS
        anchors.verticalCenter: parent.verticalCenter
        text: bar.playback.positionText
        color: "white"
        font: Theme.font("ProximaNova-Regular", Theme.typeCaption)
    }
    Slider {
        id: slider
        objectName: "seekBarSlider"
        anchors.left: positionLabel.right
        anchors.right: durationLabel.left
        anchors.leftMargin: Theme.spacingXS
        anchors.rightMargin: Theme.spacingXS
        anchors.verticalCenter: parent.verticalCenter
        enabled: bar.playback.canSeek
        focusPolicy: Qt.NoFocus
        from: 0
        to: Math.max(1, bar.playback.duration)
        value: bar.playback.position
        Accessible.name: qsTr("Playback position")
        Accessible.description: qsTr("%1 of %2").arg(bar.playback.positionText).arg(bar.playback.durationText)
        onMoved: bar.playback.seek(value)
        onPressedChanged: bar.playback.setScrubbing(pressed)
    }
    Text {
        id: durationLabel
        objectName: "seekBarDuration"
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingS
        anchors.verticalCenter: parent.verticalCenter
        text: bar.playback.durationText
        color: Qt.rgba(1, 1, 1, 0.75)
        font: Theme.font("ProximaNova-Regular", Theme.typeCaption)
    }
}
