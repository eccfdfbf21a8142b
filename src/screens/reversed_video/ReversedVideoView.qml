import QtQuick
import QtQuick.Controls
import Partwise

// Stand-in until this screen is built: names its route.
ScreenPage {
    id: page

    navigationTitle: "Reverse"

    Text {
        anchors.centerIn: parent
        text: "Reverse"
        color: "white"
        font.pixelSize: 22
    }
}
