import QtQuick
import QtQuick.Controls
import Partwise

// The bar over the top of a pushed screen: back button and the inline title.
Item {
    id: bar

    property string title: ""
    property bool showsBackButton: false
    signal backRequested()

    height: 52

    AbstractButton {
        id: backButton
        objectName: "backButton"
        visible: bar.showsBackButton
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        height: 44
        onClicked: bar.backRequested()
        Accessible.name: qsTr("Back")
        contentItem: Text {
            text: "‹"
            color: "white"
            font.pixelSize: 34
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    Text {
        anchors.centerIn: parent
        text: bar.title
        color: "white"
        font.pixelSize: 17
        font.weight: Font.DemiBold
    }
}
