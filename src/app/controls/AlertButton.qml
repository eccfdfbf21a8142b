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
    // A quality's label ends in " · about 16 parts ≤ 25 MB": where it wraps, that part moves to
    // a line of its own rather than breaking inside.
    readonly property string shownText: {
        const at = text.lastIndexOf(" · ")
        return at < 0 ? text : text.slice(0, at + 3) + text.slice(at + 3).replace(/ /g, "\u00a0")
    }
    contentItem: Text {
        text: button.shownText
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
