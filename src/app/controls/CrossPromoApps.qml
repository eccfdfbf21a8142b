import QtQuick
import QtQuick.Controls
import Partwise

// The promoted apps in rows, one under the other: each icon centred in an equal share of its
// row's width. Icons are named "crossPromoApp_" + their place in the row.
Column {
    id: block

    // One list of { appStoreURL, imageSource } per row.
    property var rows: []
    signal appTapped(string appStoreURL)

    readonly property real iconSize: 58

    spacing: Theme.spacingM

    Repeater {
        model: block.rows

        Row {
            id: row
            required property var modelData
            readonly property var apps: modelData
            width: block.width
            height: block.iconSize

            Repeater {
                model: row.apps

                AbstractButton {
                    id: app
                    required property var modelData
                    required property int index
                    objectName: "crossPromoApp_" + index
                    width: row.width / Math.max(1, row.apps.length)
                    height: block.iconSize
                    Accessible.name: qsTr("Open in the store")
                    onClicked: block.appTapped(modelData.appStoreURL)
                    background: null
                    contentItem: Item {
                        Image {
                            id: icon
                            anchors.centerIn: parent
                            width: block.iconSize
                            height: block.iconSize
                            source: modelData.imageSource
                            sourceSize: Qt.size(2 * block.iconSize, 2 * block.iconSize)
                            fillMode: Image.PreserveAspectCrop
                            smooth: true
                            // The bundled icons carry their own rounded corners (radius 15 at this size).
                            FocusRing { control: app; controlRadius: 15 }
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
}
