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

    // Tells the driver whether the player plays, as it stands now.
    function report() {
        driver.followPlayer(player.playbackState === MediaPlayer.PlayingState
                            && player.mediaStatus !== MediaPlayer.InvalidMedia)
    }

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
        // Every change of state or status is told: a play that meets a file it cannot read
        // changes the state but never makes it play.
        onPlaybackStateChanged: root.report()
        onMediaStatusChanged: {
            if (mediaStatus === MediaPlayer.LoadedMedia && root.showsFirstFrame
                    && playbackState !== MediaPlayer.PlayingState) {
                pause()
            } else if (mediaStatus === MediaPlayer.EndOfMedia) {
                pause()
                setPosition(0)
            }
            root.report()
        }
    }

    VideoOutput {
        id: output
        anchors.fill: parent
        fillMode: VideoOutput.PreserveAspectFit
    }
}
