import QtQuick
import QtQuick.Shapes
import Partwise

// Fills its rectangle (optionally with rounded corners) with a theme gradient.
// The gradient's unit endpoints are mapped onto the rectangle the way a unit-space gradient is stretched
// over it: a diagonal starts exactly in the top-leading corner and ends exactly in the bottom-trailing one
// in any aspect ratio, with the other two corners at the middle colour.
Shape {
    id: root

    required property themeGradient gradient
    property real radius: 0
    // Decoration: not in the accessibility tree.
    Accessible.ignored: true

    readonly property bool mirrored: Qt.application.layoutDirection === Qt.RightToLeft
    readonly property real cornerRadius: Math.max(0, Math.min(radius, width / 2, height / 2))

    // Pixel-space line whose perpendicular isolines match the unit-space gradient:
    // end = start + k * (dx / w, dy / h) with k = |d|² / (dx²/w² + dy²/h²).
    readonly property var line: {
        const w = Math.max(width, 1), h = Math.max(height, 1)
        const s = gradient.start, e = gradient.end
        const dx = e.x - s.x, dy = e.y - s.y
        const k = (dx * dx + dy * dy) / (dx * dx / (w * w) + dy * dy / (h * h))
        const x1 = s.x * w, y1 = s.y * h
        const x2 = x1 + k * dx / w, y2 = y1 + k * dy / h
        return mirrored ? [w - x1, y1, w - x2, y2] : [x1, y1, x2, y2]
    }

    ShapePath {
        strokeWidth: -1
        strokeColor: "transparent"
        fillGradient: LinearGradient {
            x1: root.line[0]
            y1: root.line[1]
            x2: root.line[2]
            y2: root.line[3]
            GradientStop { position: 0; color: root.gradient.from }
            GradientStop { position: 1; color: root.gradient.to }
        }

        startX: root.cornerRadius
        startY: 0
        PathLine { x: root.width - root.cornerRadius; y: 0 }
        PathArc { x: root.width; y: root.cornerRadius; radiusX: root.cornerRadius; radiusY: root.cornerRadius }
        PathLine { x: root.width; y: root.height - root.cornerRadius }
        PathArc { x: root.width - root.cornerRadius; y: root.height; radiusX: root.cornerRadius; radiusY: root.cornerRadius }
        PathLine { x: root.cornerRadius; y: root.height }
        PathArc { x: 0; y: root.height - root.cornerRadius; radiusX: root.cornerRadius; radiusY: root.cornerRadius }
        PathLine { x: 0; y: root.cornerRadius }
        PathArc { x: root.cornerRadius; y: 0; radiusX: root.cornerRadius; radiusY: root.cornerRadius }
    }
}
