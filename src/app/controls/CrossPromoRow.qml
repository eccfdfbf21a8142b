import QtQuick
import QtQuick.Controls
import Partwise

// A row of promoted apps: each icon centred in an equal share of the row's width.
Item {
    id: row

    // { appStoreURL, imageSource } per entry.
    property var apps: []
    signal appTapped(string appStoreURL)

    implicitHeight: 58

    Row {
        anchors.fill: parent
        Repeater {
            model: row.apps
            AbstractButton {
                required property var modelData
                required property int index
                objectName: "crossPromoApp_" + index
                width: row.width / Math.max(1, row.apps.length)
                height: 58
                Accessible.name: qsTr("Open in the store")
                onClicked: row.appTapped(modelData.appStoreURL)
                background: null
                contentItem: Item {
                    Image {
                        id: icon
                        anchors.centerIn: parent
                        width: 58
                        height: 58
                        source: modelData.imageSource
                        sourceSize: Qt.size(116, 116)
                        fillMode: Image.PreserveAspectCrop
                        smooth: true
                        // The bundled icons carry their own rounded corners (radius 15 at this size).
                    }
                    Rectangle {
                        anchors.fill: icon
                        radius: 15
                        color: "transparent"
                        border.width: 1
                        border.color: Theme.hairline
                    }
                }
            }
        }
    }
}
