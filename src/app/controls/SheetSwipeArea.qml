import QtQuick
import QtQuick.Controls

// The grab strip at the top of a bottom sheet: dragging it down moves the sheet's content along
// (bind a Translate to `offset`), and letting go far enough down closes the sheet, as a swipe
// down does. Taps still reach the buttons beneath it.
Item {
    id: area

    required property Popup popup
    property real closeDistance: 80
    readonly property real offset: Math.max(0, swipe.active ? swipe.translation.y : 0)

    DragHandler {
        id: swipe
        target: null
        xAxis.enabled: false
        onActiveChanged: {
            if (!active && translation.y > area.closeDistance)
                area.popup.close()
        }
    }
}
