import QtQuick
import QtQuick.Controls
import Partwise

// A full-width text button of an alert or a choice sheet.
AbstractButton {
    id: button

    property bool emphasized: false
    property bool cancelRole: false

    // A long label (a quality with its parts and size) wraps rather than being cut.
    implicitHeight: Math.max(46, contentItem.implicitHeight + 2 * Theme.spacingS)
    Accessible.name: text

    // Flush with the edges of a card that clips: the ring runs along the button's own edge.
    FocusRing { inset: true }

    background: Rectangle {
        color: button.down ? Theme.withOpacity(Theme.textPrimary, 0.08) : "transparent"
    }
    contentItem: Text {
        text: button.text
        color: button.cancelRole ? Theme.textSecondary : Theme.accentGreen
        font: Theme.font(button.emphasized || button.cancelRole ? "ProximaNova-Semibold" : "ProximaNova-Regular", Theme.typeBody)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        leftPadding: Theme.spacingM
        rightPadding: Theme.spacingM
    }
}
