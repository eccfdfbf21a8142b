import QtQuick
import Partwise

// A symbol by its name ("phone.fill", "xmark.circle.fill"), drawn from the bundled icon font
// in a size × size square. An empty name draws nothing.
Text {
    required property string name
    property real size: 17

    text: name.length > 0 ? Theme.symbol(name) : ""
    color: Theme.textPrimary
    font.family: Theme.iconFontFamily
    font.pixelSize: size
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    width: size
    height: size
    Accessible.ignored: true
}
