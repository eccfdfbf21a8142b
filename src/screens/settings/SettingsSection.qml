import QtQuick
import Partwise

// A titled card of settings rows, with hairline separators between the rows.
Column {
    id: section

    property string title
    // { key, icon, iconColor, title } per row.
    property var rows: []
    signal rowActivated(string key)

    spacing: Theme.spacingS

    Text {
        leftPadding: Theme.spacingXXS
        text: section.title
        color: Theme.textSecondary
        font.family: "ProximaNova-Semibold"
        font.weight: Font.DemiBold
        font.pixelSize: Theme.typeOverline
        font.letterSpacing: 1.2
    }

    Rectangle {
        width: parent.width
        height: list.height
        radius: Theme.radiusL
        color: Theme.surface
        border.width: 1
        border.color: Theme.hairline

        Column {
            id: list
            width: parent.width
            Repeater {
                model: section.rows
                Column {
                    required property var modelData
                    required property int index
                    width: list.width
                    Rectangle {
                        objectName: "settingsSeparator"
                        visible: index > 0
                        x: 56
                        width: parent.width - 56
                        height: 1
                        color: Theme.hairline
                    }
                    SettingsRow {
                        objectName: "settingsRow_" + modelData.key
                        width: parent.width
                        symbolName: modelData.icon
                        iconColor: modelData.iconColor
                        title: modelData.title
                        onClicked: section.rowActivated(modelData.key)
                    }
                }
            }
        }
    }
}
