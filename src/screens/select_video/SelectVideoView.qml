import QtQuick
import QtQuick.Controls
import Partwise

// Stand-in until this screen is built: names its route.
ScreenPage {
    id: page
    property int platform: 0
    property real cutPartSeconds: 60
    navigationTitle: "Select Video"

    Text {
        anchors.centerIn: parent
        text: "Select Video"
        color: "white"
        font.pixelSize: 22
    }
}
