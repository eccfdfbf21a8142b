import QtQuick
import QtTest
import Partwise

Item {
    width: 500
    height: 500

    // Everything is drawn over black, so white ink and cut-away corners can be told apart.
    Rectangle {
        id: scene
        anchors.fill: parent
        color: "black"
    }

    Component { id: iconComponent; SymbolIcon { } }
    Component { id: fillComponent; GradientFill { } }
    Component { id: backgroundComponent; BackgroundGradient { } }

    TestCase {
        name: "ThemeScene"
        when: windowShown

        function colourAt(image, x, y) {
            return Qt.rgba(image.red(x, y) / 255, image.green(x, y) / 255, image.blue(x, y) / 255, 1)
        }

        function compareColour(actual, expected, what) {
            const tolerance = 3 / 255
            verify(Math.abs(actual.r - expected.r) <= tolerance
                   && Math.abs(actual.g - expected.g) <= tolerance
                   && Math.abs(actual.b - expected.b) <= tolerance,
                   what + ": " + actual + " expected " + expected)
        }

        function mix(a, b) {
            return Qt.rgba((a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2, 1)
        }

        // Pixels whose white ink over the black scene covers at least half of the pixel, as "x" and ".".
        function inkMask(image) {
            let mask = ""
            for (let y = 0; y < image.height; ++y)
                for (let x = 0; x < image.width; ++x)
                    mask += image.green(x, y) > 128 ? "x" : "."
            return mask
        }

        function inkCount(mask) {
            return mask.split("x").length - 1
        }

        function test_symbolDrawsItsGlyph_data() {
            return [
                { tag: "phone.fill", name: "phone.fill" },
                { tag: "xmark.circle.fill", name: "xmark.circle.fill" },
                { tag: "square.split.2x1.fill", name: "square.split.2x1.fill" },
            ]
        }

        function test_symbolDrawsItsGlyph(data) {
            const icon = createTemporaryObject(iconComponent, scene, { name: data.name, size: 48, color: "white" })
            verify(icon)
            compare(icon.width, 48)
            compare(icon.height, 48)
            verify(icon.contentWidth > 20 && icon.contentWidth < 60, "glyph advance " + icon.contentWidth)
            verify(icon.contentHeight > 20, "glyph height " + icon.contentHeight)
            const ink = inkCount(inkMask(grabImage(icon)))
            verify(ink > 48 * 48 * 0.08 && ink < 48 * 48 * 0.9, "ink pixels " + ink)
        }

        // A missing icon font would draw the same fallback box for every codepoint.
        function test_differentSymbolsDrawDifferentGlyphs() {
            const names = ["plus", "xmark", "play.fill", "star.fill"]
            let masks = []
            for (const name of names) {
                const icon = createTemporaryObject(iconComponent, scene, { name: name, size: 32, color: "white" })
                masks.push(inkMask(grabImage(icon)))
            }
            for (let i = 0; i < masks.length; ++i)
                for (let j = i + 1; j < masks.length; ++j)
                    verify(masks[i] !== masks[j], names[i] + " and " + names[j] + " look the same")
        }

        function test_unknownSymbolDrawsNothing() {
            ignoreWarning(/Unknown symbol.*no.such.symbol/)
            const icon = createTemporaryObject(iconComponent, scene, { name: "no.such.symbol", size: 32 })
            compare(icon.text, "")
        }

        // Corners of a rectangle of any aspect ratio: diagonal gradients start and end in opposite corners,
        // and the other two corners sit halfway; horizontal ones run from the leading to the trailing edge.
        function test_gradientEndpoints_data() {
            return [
                { tag: "diagonal, tall", gradient: Theme.accentGradientDiagonal, w: 120, h: 300, diagonal: true },
                { tag: "diagonal, wide", gradient: Theme.accentGradientDiagonal, w: 320, h: 90, diagonal: true },
                { tag: "diagonal, square", gradient: Theme.accentGradientDiagonal, w: 150, h: 150, diagonal: true },
                { tag: "horizontal, wide", gradient: Theme.accentGradient, w: 300, h: 60, diagonal: false },
                { tag: "horizontal, tall", gradient: Theme.accentGradient, w: 80, h: 300, diagonal: false },
            ]
        }

        function test_gradientEndpoints(data) {
            const fill = createTemporaryObject(fillComponent, scene,
                                               { gradient: data.gradient, width: data.w, height: data.h })
            verify(fill)
            const image = grabImage(fill)
            const from = data.gradient.from, to = data.gradient.to
            // Leading is the right edge in right-to-left layouts (the test also runs with -reverse).
            const rightToLeft = Qt.application.layoutDirection === Qt.RightToLeft
            const leading = rightToLeft ? data.w - 1 : 0, trailing = rightToLeft ? 0 : data.w - 1
            const bottom = data.h - 1
            compareColour(colourAt(image, leading, 0), from, "top-leading")
            compareColour(colourAt(image, trailing, bottom), to, "bottom-trailing")
            if (data.diagonal) {
                compareColour(colourAt(image, trailing, 0), mix(from, to), "top-trailing")
                compareColour(colourAt(image, leading, bottom), mix(from, to), "bottom-leading")
            } else {
                compareColour(colourAt(image, leading, bottom), from, "bottom-leading")
                compareColour(colourAt(image, trailing, 0), to, "top-trailing")
            }
        }

        function test_roundedCornersAreCut() {
            const fill = createTemporaryObject(fillComponent, scene,
                                               { gradient: Theme.accentGradient, width: 200, height: 80, radius: 20 })
            const image = grabImage(fill)
            compareColour(colourAt(image, 1, 1), Qt.rgba(0, 0, 0, 1), "corner outside the radius")
            verify(image.green(20, 1) > 150, "top edge beside the radius is filled")
            verify(image.green(1, 40) > 150, "leading edge beside the radius is filled")
        }

        function test_backgroundFillsCornerToCorner() {
            const background = createTemporaryObject(backgroundComponent, scene, { width: 215, height: 450 })
            const image = grabImage(background)
            const rightToLeft = Qt.application.layoutDirection === Qt.RightToLeft
            compareColour(colourAt(image, rightToLeft ? 214 : 0, 0), Theme.backgroundGradient.from, "top-leading")
            compareColour(colourAt(image, rightToLeft ? 0 : 214, 449), Theme.backgroundGradient.to, "bottom-trailing")
            compareColour(colourAt(image, 107, 224), mix(Theme.backgroundGradient.from, Theme.backgroundGradient.to),
                          "centre")
        }

        function test_themeReadsFromQml() {
            verify(Theme.textSecondary.a < 1)
            compare(Theme.hairline.r, 1)
            compare(Theme.semibold(Theme.typeHeadline).weight, Font.DemiBold)
            compare(Theme.font("ProximaNova-Regular", Theme.typeFootnote).pixelSize, Theme.typeFootnote)
            compare(Theme.font("ProximaNova-Regular", Theme.typeFootnote).family, "Manrope")
            compare(Theme.withOpacity(Theme.accentGreen, 0.5).a.toFixed(2), "0.50")
            // Metrics arrive as numbers a binding can compute with.
            compare(typeof Theme.spacingS, "number")
            compare(2 * Theme.spacingXXL - Theme.spacingXXL, Theme.spacingXXL)
            compare(Theme.backdrop.a.toFixed(2), Theme.backdropOpacity.toFixed(2))
        }
    }
}
