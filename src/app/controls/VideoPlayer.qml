import QtQuick
import QtMultimedia
import Partwise

// A screen's video player: the media player and its picture, driven by the screen's view model.
// The view model holds the state and the commands; the player does what it asks and tells it
// what really happens:
//   in   playRequested(), pauseRequested()     the view model's commands
//   out  followPlayer(playing)                 whether the player plays, however it was started,
//                                              at every change of its state or status
// A player asked to play a file it cannot read counts as not playing. Played to the end, it
// goes back to the start and waits there, paused, showing that frame; it does not loop.
Item {
    id: root

    // The view model that drives it (see above).
    required property QtObject driver
    property alias source: player.source
    // Loads the first frame and holds it, paused, while the player waits for its first play.
    property bool showsFirstFrame: false
    readonly property bool playing: player.playbackState === MediaPlayer.PlayingState
                                    && player.mediaStatus !== MediaPlayer.InvalidMedia

    Connections {
        target: root.driver
        function onPlayRequested() { player.play() }
        function onPauseRequested() {
            // Only a playing player: pausing a stopped one would load and hold a frame for nothing.
            if (player.playbackState === MediaPlayer.PlayingState)
                player.pause()
        }
    }

    MediaPlayer {
        id: player
        // Found by tests as the player's name + "Media".
        objectName: root.objectName + "Media"
        videoOutput: output
        audioOutput: AudioOutput {}
        // Every change of state or status is told, also a play that a file it cannot read leaves
        // without a change of `playing`.
        onPlaybackStateChanged: root.driver.followPlayer(root.playing)
        onMediaStatusChanged: {
            if (mediaStatus === MediaPlayer.LoadedMedia && root.showsFirstFrame && !root.playing) {
                pause()
            } else if (mediaStatus === MediaPlayer.EndOfMedia) {
                pause()
                setPosition(0)
            }
            root.driver.followPlayer(root.playing)
        }
    }

    VideoOutput {
        id: output
        anchors.fill: parent
        fillMode: VideoOutput.PreserveAspectFit
    }
}
