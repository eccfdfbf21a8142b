import QtQuick
import QtQuick.Controls
import Partwise

// The bar over the top of a pushed screen: back button and the inline title.
Item {
    id: bar

    property string title: ""
    property bool showsBackButton: false
    signal backRequested()

    height: Theme.navigationBarHeight

    AbstractButton {
        id: backButton
        objectName: "backButton"
        visible: bar.showsBackButton
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacingS
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.controlSize
        height: Theme.controlSize
        onClicked: bar.backRequested()
        FocusRing { controlRadius: Theme.radiusM }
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
        Accessible.role: Accessible.Heading
        text: bar.title
        color: Theme.textPrimary
        font: Theme.semibold(Theme.typeHeadline)
    }
}
