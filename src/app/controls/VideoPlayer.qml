import QtQuick
import QtQuick.Controls
import QtMultimedia
import Partwise

// A screen's video player: the media player, its picture and its controls (a click on the
// picture or Space plays and pauses, the seek bar along the bottom, the keys below), driven by a view model's
// VideoPlayback. The playback holds the state and the commands; the player does what it asks
// and tells it what really happens:
//   in   playRequested(), pauseRequested(), seekRequested(position)
//   out  followPlayer(playing), followPosition(ms), followDuration(ms), followEnd()
// A player asked to play a file it cannot read counts as not playing. Played to the end, it
// pauses and tells the playback, which sends it back to the start; it does not loop.
Item {
    id: root

    // The view model's VideoPlayback that drives it (see above).
    required property QtObject playback
    property alias source: player.source
    // Loads the first frame and holds it, paused, while the player waits for its first play.
    property bool showsFirstFrame: false
    // The keys work while true: the screen binds it to whether it is on screen. The picture is a
    // Tab stop of its own; with the focus on it, or while it plays and no control holding the
    // focus needs them, Space plays and pauses, Left and Right go 5 s back and on, Home and End
    // to the start and the end.
    property bool takesKeys: false
    activeFocusOnTab: takesKeys
    Accessible.role: Accessible.Animation
    Accessible.name: qsTr("Video")
    Accessible.focusable: true

    // Takes the keyboard's focus as Tab would, ring and all: the play button hands it over as it goes.
    function takeFocus() {
        forceActiveFocus(Qt.TabFocusReason)
    }

    // Tells the playback whether the player plays, as it stands now.
    function report() {
        playback.followPlayer(player.playbackState === MediaPlayer.PlayingState
                              && player.mediaStatus !== MediaPlayer.InvalidMedia)
    }

    Connections {
        target: root.playback
        function onPlayRequested() { player.play() }
        function onPauseRequested() {
            if (player.playbackState === MediaPlayer.PlayingState)
                player.pause()
        }
        function onSeekRequested(position) { player.setPosition(position) }
    }

    MediaPlayer {
        id: player
        // Found by tests as the player's name + "Media".
        objectName: root.objectName + "Media"
        videoOutput: trueColours
        audioOutput: AudioOutput {}
        // Every change of state or status is told: a play that meets a file it cannot read
        // changes the state but never makes it play.
        onPlaybackStateChanged: root.report()
        onPositionChanged: root.playback.followPosition(position)
        onDurationChanged: root.playback.followDuration(duration)
        onMediaStatusChanged: {
            if (mediaStatus === MediaPlayer.LoadedMedia && root.showsFirstFrame
                    && playbackState !== MediaPlayer.PlayingState) {
                pause()
            } else if (mediaStatus === MediaPlayer.EndOfMedia) {
                pause()
                root.playback.followEnd()
            }
            root.report()
        }
    }

    // Qt 6.4 shows BT.709 pictures with other colours than the thumbnails and other players.
    TrueColourSink {
        id: trueColours
        output: output.videoSink
    }

    VideoOutput {
        id: output
        anchors.fill: parent
        fillMode: VideoOutput.PreserveAspectFit
    }

    // The picture's own control: a click plays or pauses.
    MouseArea {
        objectName: root.objectName + "Surface"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.playback.togglePlayback()
    }

    // Space on a control that has the keyboard's focus is that control's; the arrows, Home and End
    // are a text field's.
    readonly property Item focusedItem: Window.activeFocusItem
    readonly property bool focusOnOtherControl: focusedItem !== null && focusedItem !== root && focusedItem.activeFocusOnTab
    readonly property bool focusInText: focusedItem !== null && focusedItem.cursorPosition !== undefined
    readonly property bool keysAreMine: takesKeys && visible && (activeFocus || !focusOnOtherControl)
    readonly property bool seeksByKeys: takesKeys && visible && (activeFocus || (playback.playing && !focusInText))
    Shortcut {
        sequence: "Space"
        enabled: root.keysAreMine
        onActivated: root.playback.togglePlayback()
    }
    Shortcut {
        sequence: "Left"
        enabled: root.seeksByKeys
        onActivated: root.playback.seekBy(-5000)
    }
    Shortcut {
        sequence: "Right"
        enabled: root.seeksByKeys
        onActivated: root.playback.seekBy(5000)
    }
    Shortcut {
        sequence: "Home"
        enabled: root.seeksByKeys
        onActivated: root.playback.seek(0)
    }
    Shortcut {
        sequence: "End"
        enabled: root.seeksByKeys
        onActivated: root.playback.seek(root.playback.duration)
    }

    SeekBar {
        objectName: root.objectName + "SeekBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spacingS
        radius: height / 2
        playback: root.playback
    }

    // Inside the edge a screen may draw around the picture, which clips.
    Item {
        anchors.fill: parent
        anchors.margins: 2
        FocusRing {
            control: root
            inset: true
            controlRadius: Theme.radiusM
            onActivated: root.playback.togglePlayback()
        }
    }
}
