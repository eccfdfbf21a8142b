import QtQuick
import QtQuick.Controls
import QtMultimedia
import Partwise

// The camera page: a live viewfinder, a record/stop button and Cancel. The movie is written to
// a new temporary file and handed to `picked`; Cancel, a camera or recorder error, or a stop
// without a movie end in `cancelOrFail`. Exactly one of the two is emitted.
Rectangle {
    id: picker

    signal picked(url location)
    signal cancelOrFail()

    readonly property bool isRecording: recorder.recorderState === MediaRecorder.RecordingState
    property bool stopRequested: false

    color: "black"
    objectName: "videoPicker"

    VideoPickerCoordinator {
        id: coordinator
        onPicked: (location) => picker.picked(location)
        onCancelOrFail: picker.cancelOrFail()
    }

    MediaDevices { id: devices }

    // Without a microphone the movie is recorded without sound.
    AudioInput { id: microphone }

    CaptureSession {
        camera: Camera {
            id: camera
            active: !coordinator.hasAnswered
            onErrorOccurred: (error, errorString) => coordinator.fail(errorString)
        }
        audioInput: devices.audioInputs.length > 0 ? microphone : null
        videoOutput: viewfinder
        recorder: MediaRecorder {
            id: recorder
            outputLocation: coordinator.outputLocation
            quality: MediaRecorder.HighQuality
            mediaFormat {
                fileFormat: MediaFormat.MPEG4
                videoCodec: MediaFormat.VideoCodec.H264
                audioCodec: MediaFormat.AudioCodec.AAC
            }
            onRecorderStateChanged: {
                if (recorderState !== MediaRecorder.StoppedState)
                    return
                if (picker.stopRequested)
                    coordinator.finishPicking(actualLocation)
                coordinator.recorderStopped(actualLocation)
            }
            onErrorOccurred: (error, errorString) => coordinator.fail(errorString)
        }
    }

    VideoOutput {
        id: viewfinder
        anchors.fill: parent
        fillMode: VideoOutput.PreserveAspectCrop
    }

    function cancel() {
        if (picker.isRecording) {
            // Stopping closes the file; the coordinator has already answered, so it is deleted.
            coordinator.cancel()
            recorder.stop()
        } else {
            coordinator.cancel()
        }
    }

    Keys.onEscapePressed: cancel()

    AbstractButton {
        objectName: "cameraCancelButton"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: Theme.spacingL
        width: cancelText.implicitWidth + 24
        height: 40
        onClicked: picker.cancel()
        Accessible.name: cancelText.text
        contentItem: Text {
            id: cancelText
            text: qsTr("Cancel")
            color: "white"
            font: Theme.font("ProximaNova-Semibold", Theme.typeHeadline)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    Text {
        anchors.top: parent.top
        anchors.topMargin: 26
        anchors.horizontalCenter: parent.horizontalCenter
        visible: picker.isRecording
        text: {
            const seconds = Math.floor(recorder.duration / 1000)
            return Math.floor(seconds / 60) + ":" + String(seconds % 60).padStart(2, "0")
        }
        color: "white"
        font: Theme.font("ProximaNova-Semibold", Theme.typeHeadline)
    }

    AbstractButton {
        id: recordButton
        objectName: "cameraRecordButton"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spacingXXXL
        anchors.horizontalCenter: parent.horizontalCenter
        width: 74
        height: 74
        enabled: camera.active && !picker.stopRequested
        Accessible.name: picker.isRecording ? qsTr("Stop") : qsTr("Record")
        onClicked: {
            if (picker.isRecording) {
                picker.stopRequested = true
                recorder.stop()
            } else {
                recorder.record()
            }
        }
        background: Rectangle {
            radius: width / 2
            color: "transparent"
            border.width: 5
            border.color: "white"
        }
        contentItem: Item {
            Rectangle {
                anchors.centerIn: parent
                width: picker.isRecording ? 28 : 58
                height: width
                radius: picker.isRecording ? 6 : width / 2
                color: "#ff3b30"
                Behavior on width { NumberAnimation { duration: 150 } }
            }
        }
    }
}
