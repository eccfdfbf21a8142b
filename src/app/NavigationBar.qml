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
        contentItem: Item {
            SymbolIcon {
                anchors.centerIn: parent
                name: "chevron.left"
                size: 28
                color: Theme.textPrimary
            }
        }
    }

    Text {
        anchors.centerIn: parent
        text: bar.title
        color: Theme.textPrimary
        font: Theme.semibold(17)
    }
}
