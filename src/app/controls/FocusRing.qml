import QtQuick
import Partwise

// The keyboard's mark on a control: a light outline a small gap outside it, shown while the control
// holds the focus by any way but a click (Tab, an arrow key, a sheet opening with it). Every
// interactive control holds one as a child:
//     FocusRing { controlRadius: Theme.radiusL }
// or, inside a clipped list, `inset` along its own edge. Where the control's visible face is a part
// of it (an icon in a wider cell, a wheel's selected entry), the ring is that part's child and names
// its `control`. While the control has the focus, Return and Enter click it as Space does (a control
// that is no button takes `activated` instead).
Rectangle {
    id: ring

    // The control whose focus it shows; the ring is drawn around its parent.
    property Item control: parent
    // Drawn along the control's edge instead of outside it, where a clipping parent would cut it.
    property bool inset: false
    // The corner radius of the control's face: the ring keeps its distance around the corners.
    property real controlRadius: 0
    signal activated()

    readonly property real outset: inset ? 0 : Theme.focusRingGap + Theme.focusRingWidth
    readonly property bool shown: control !== null && control.activeFocus && control.visible
                                  && control.focusReason !== Qt.MouseFocusReason

    objectName: "focusRing"
    x: -outset
    y: -outset
    width: parent ? parent.width + 2 * outset : 0
    height: parent ? parent.height + 2 * outset : 0
    z: 10
    radius: controlRadius > 0 ? controlRadius + outset : 0
    visible: shown
    color: "transparent"
    border.color: Theme.focusRing
    border.width: Theme.focusRingWidth
    antialiasing: true
    Accessible.ignored: true

    // A control that takes the focus outside the visible part of a scrolling screen scrolls into view.
    onShownChanged: if (shown) revealControl()
    function revealControl() {
        let view = control.parent
        while (view && (view.contentY === undefined || view.contentItem === undefined))
            view = view.parent
        if (!view || view.contentHeight <= view.height)
            return
        const top = control.mapToItem(view.contentItem, 0, 0).y - Theme.spacingM
        const bottom = top + control.height + 2 * Theme.spacingM
        const maximum = view.originY + view.contentHeight - view.height
        if (top < view.contentY)
            view.contentY = Math.max(view.originY, top)
        else if (bottom > view.contentY + view.height)
            view.contentY = Math.min(maximum, bottom - view.height)
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: ring.control !== null && ring.control.activeFocus && ring.control.enabled
        onActivated: {
            if (typeof ring.control.clicked === "function")
                ring.control.clicked()
            ring.activated()
        }
    }
}
