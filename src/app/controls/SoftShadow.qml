import QtQuick
import Partwise

// A soft shadow under its parent's rectangle (a button, a card, the video): as large as the
// parent, `offset` further down, blurred by blurRadius. Place it first among the parent's children.
SoftGlow {
    property real offset: 0

    anchors.centerIn: parent
    anchors.verticalCenterOffset: offset
    glowWidth: parent ? parent.width : 0
    glowHeight: parent ? parent.height : 0
}
