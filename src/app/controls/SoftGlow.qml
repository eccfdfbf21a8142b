import QtQuick
import QtQuick.Shapes

// A blurred ellipse: the colour in the middle, fading out across the blur radius on both sides
// of the edge. Drawn as a radial gradient, so it needs no shader effect and looks the same with
// every scene-graph backend. It ignores touches. Place it by its centre (anchors.centerIn).
Item {
    id: glow

    property color color: "white"
    // Size of the ellipse before blurring, and the blur radius.
    property real glowWidth: 100
    property real glowHeight: 100
    property real blurRadius: 20

    width: glowWidth + 2 * blurRadius
    height: glowHeight + 2 * blurRadius
    enabled: false
    // Decoration: not in the accessibility tree.
    Accessible.ignored: true

    readonly property real outer: height / 2
    readonly property real edge: (glowHeight / 2) / outer
    readonly property real blur: blurRadius / outer

    function tint(alpha) {
        return Qt.rgba(color.r, color.g, color.b, color.a * alpha)
    }

    Shape {
        width: glow.height
        height: glow.height
        x: (glow.width - width) / 2
        transform: Scale { origin.x: glow.height / 2; xScale: glow.width / Math.max(glow.height, 1) }

        ShapePath {
            strokeWidth: -1
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: glow.outer; centerY: glow.outer; centerRadius: glow.outer
                focalX: glow.outer; focalY: glow.outer
                // A small ellipse under a large blur never reaches full strength.
                GradientStop { position: 0; color: glow.tint(Math.min(1, glow.edge / glow.blur)) }
                GradientStop { position: Math.max(0.001, glow.edge - glow.blur); color: glow.tint(Math.min(1, glow.edge / glow.blur) * 0.98) }
                GradientStop { position: Math.max(0.002, glow.edge - glow.blur / 2); color: glow.tint(0.84) }
                GradientStop { position: glow.edge; color: glow.tint(0.5) }
                GradientStop { position: glow.edge + glow.blur / 2; color: glow.tint(0.16) }
                GradientStop { position: 1; color: glow.tint(0) }
            }
            PathAngleArc {
                centerX: glow.outer; centerY: glow.outer
                radiusX: glow.outer; radiusY: glow.outer
                startAngle: 0; sweepAngle: 360
            }
        }
    }
}
