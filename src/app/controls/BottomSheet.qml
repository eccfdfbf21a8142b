import QtQuick
import QtQuick.Controls
import Partwise

// The one bottom sheet: a modal popup over the whole window that rises from the bottom edge (unless
// it does not `rise`), centred and at most maximumWidth wide, over the shaded screen. Escape or a press outside
// closes it (a sheet that must not close yet sets its own closePolicy). A sheet sets its height
// and its content; the surface behind the content is drawn here:
//   Background  the screen's background gradient with rounded top corners and a hairline edge
//   Raised      the raised surface colour, the same way
//   Bare        nothing: the content draws its own cards (then `gap` floats it off the edges)
// With a grabHeight, dragging that strip at the top down moves the content along (bind a
// Translate to dragOffset) and letting go far enough down closes the sheet.
Popup {
    id: sheet

    enum Surface { Background, Raised, Bare }
    property int surface: BottomSheet.Background
    property real maximumWidth: Theme.sheetMaxWidth
    // Space between the sheet and the window's bottom and side edges.
    property real gap: 0
    // The strip at the top that a downward drag closes the sheet by; 0 for none.
    property real grabHeight: 0
    // The small bar at the top that shows the sheet can be dragged down.
    property bool showsHandle: false
    // Rises from the bottom edge when it opens and sinks back when it closes; a sheet that is
    // more of a dialog (the choice sheets, the share sheet) appears and goes at once.
    property bool rises: true
    readonly property real dragOffset: swipe.offset

    readonly property real restingY: parent ? parent.height - height - gap : 0

    parent: Overlay.overlay
    width: parent ? Math.min(parent.width - 2 * gap, maximumWidth) : maximumWidth
    x: parent ? (parent.width - width) / 2 : 0
    y: restingY
    // The rise moves y by itself; once up, the sheet follows its height again (content that
    // arrives as it opens).
    onOpened: y = Qt.binding(() => restingY)
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    Overlay.modal: Rectangle { color: Theme.backdrop }

    enter: rises ? rise : null
    exit: rises ? sink : null
    readonly property Transition rise: Transition {
        NumberAnimation {
            property: "y"
            from: sheet.parent ? sheet.parent.height : 0
            to: sheet.restingY
            duration: Theme.durationSheetEnter
            easing.type: Easing.OutCubic
        }
    }
    readonly property Transition sink: Transition {
        NumberAnimation {
            property: "y"
            to: sheet.parent ? sheet.parent.height : 0
            duration: Theme.durationSheetExit
            easing.type: Easing.InCubic
        }
    }

    background: Item {
        clip: sheet.surface === BottomSheet.Background

        // Background: the gradient runs on below the bottom edge, so only the top corners are round.
        GradientFill {
            visible: sheet.surface === BottomSheet.Background
            width: parent.width
            height: parent.height + Theme.radiusXL
            radius: Theme.radiusXL
            gradient: Theme.backgroundGradient
        }
        Rectangle {
            visible: sheet.surface === BottomSheet.Background
            anchors.fill: parent
            anchors.bottomMargin: -Theme.radiusXL
            radius: Theme.radiusXL
            color: "transparent"
            border.color: Theme.hairline
        }
        // Raised: a rounded card whose bottom corners are squared off.
        Rectangle {
            visible: sheet.surface === BottomSheet.Raised
            anchors.fill: parent
            color: Theme.surfaceRaised
            radius: Theme.radiusL
            border.color: Theme.hairline
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: Theme.radiusL
                color: parent.color
            }
        }

        // Lies under the content, so that buttons in the strip keep their taps.
        SheetSwipeArea {
            id: swipe
            objectName: sheet.objectName.length > 0 ? sheet.objectName + "GrabStrip" : ""
            popup: sheet
            width: parent.width
            height: sheet.grabHeight
        }
        Rectangle {
            visible: sheet.showsHandle
            anchors.horizontalCenter: parent.horizontalCenter
            y: Theme.spacingXS
            width: 36
            height: 5
            radius: height / 2
            color: Theme.hairline
        }
    }
}
