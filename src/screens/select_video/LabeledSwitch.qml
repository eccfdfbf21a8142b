import QtQuick
import QtQuick.Controls
import Partwise

// A setting of the quality dialog: its label, and a switch at the end of the row.
Item {
    id: row

    required property string label
    required property string switchName
    property bool checked: false
    signal toggled(bool on)

    height: toggle.implicitHeight
    Text {
        anchors.left: parent.left
        anchors.right: toggle.left
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        color: Theme.textPrimary
        font: Theme.font("ProximaNova-Regular", Theme.typeBody)
    }
    Switch {
        id: toggle
        objectName: row.switchName
        anchors.right: parent.right
        checked: row.checked
        Accessible.name: row.label
        onToggled: row.toggled(checked)
        indicator: Rectangle {
            implicitWidth: 44
            implicitHeight: 26
            x: toggle.leftPadding
            y: (toggle.height - height) / 2
            radius: height / 2
            color: toggle.checked ? Theme.accentGreen : Theme.hairline
            FocusRing { control: toggle; controlRadius: parent.radius }
            Rectangle {
                x: toggle.checked ? parent.width - width - 3 : 3
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                radius: 10
                color: "white"
                Behavior on x { NumberAnimation { duration: Theme.durationQuick } }
            }
        }
    }
}
