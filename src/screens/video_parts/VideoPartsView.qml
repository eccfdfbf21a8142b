import QtQuick
import QtQuick.Controls
import Partwise

// Stand-in until this screen is built: names its route.
ScreenPage {
    id: page
    property int partCount: 0
    property int quality: 0
    navigationTitle: "Video Parts"

    Text {
        anchors.centerIn: parent
        text: "Video Parts"
        color: "white"
        font.pixelSize: 22
    }
}
