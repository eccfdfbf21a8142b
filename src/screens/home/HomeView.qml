import QtQuick
import QtQuick.Controls
import Partwise

// Stand-in until this screen is built: names its route.
ScreenPage {
    id: page

    navigationTitle: "Choose Platform"

    Text {
        anchors.centerIn: parent
        text: "Choose Platform"
        color: "white"
        font.pixelSize: 22
    }
}
