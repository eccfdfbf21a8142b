import QtQuick
import Partwise

// One onboarding page: the icon group (two rippling rings, a breathing glow and tile, the symbol)
// above the title and subtitle. Its animations run while the page is in view and start over from
// the entrance each time it comes back into view. The loops go round once and then rest until the
// page comes back or wake() (the pointer moving over it): a page left to be read costs nothing.
Item {
    id: pageView

    // { symbol, accent, title, subtitle }
    property var page: ({})
    property bool isInView: false
    // A page of the pager: its title and subtitle are what a reader says.
    Accessible.role: Accessible.PageTab
    Accessible.name: page.title !== undefined ? page.title : ""
    Accessible.description: page.subtitle !== undefined ? page.subtitle : ""
    readonly property color accent: page.accent !== undefined ? page.accent : Theme.accentGreen

    // 0 before the entrance, 1 once it has settled (a spring overshoots a little on the way).
    property real appearProgress: 0
    readonly property real appearOpacity: Math.max(0, Math.min(1, appearProgress))
    // The loops: vertical offset of the icon group, scale of glow and tile, scales of the two
    // rings (the second ripples half a ripple after the first). Each moves or fades a picture.
    // One float, one breath and two ripples of each ring, then each rests where it started
    // (a ring at the end of its ripple, faded out).
    readonly property real iconFloat: -8 * loops.wave(Theme.durationFloat, 0, 1)
    readonly property real breathe: 1.0 + 0.06 * loops.wave(Theme.durationBreathe, 0, 1)
    readonly property real ring1: 0.7 + 0.7 * loops.ripple(Theme.durationFloat, 0, ripples)
    readonly property real ring2: 0.7 + 0.7 * loops.ripple(Theme.durationFloat, ringDelay, ripples)
    readonly property int ripples: 2
    readonly property real ringDelay: Theme.durationFloat / 2

    // The loops start over when they have come to rest.
    function wake() {
        if (isInView && loops.resting)
            loops.reset()
    }

    // Each time the page comes into view: the entrance and the loops from the start.
    onIsInViewChanged: {
        if (isInView) {
            loops.reset()
            entrance.restart()
        } else {
            entrance.stop()
        }
    }
    Component.onCompleted: {
        if (isInView)
            entrance.start()
    }

    AmbientClock {
        id: loops
        objectName: "pageAnimations"
        running: pageView.isInView
        restAfter: Math.max(2 * Theme.durationFloat, 2 * Theme.durationBreathe,
                            pageView.ringDelay + pageView.ripples * Theme.durationFloat)
    }

    // The entrance: 0.3 s after appearing, the icon group grows in and the texts rise into place.
    SequentialAnimation {
        id: entrance
        PropertyAction { target: pageView; property: "appearProgress"; value: 0 }
        PauseAnimation { duration: Theme.durationEntranceDelay }
        NumberAnimation { target: pageView; property: "appearProgress"; to: 1; duration: Theme.durationSpring; easing.type: Easing.OutBack; easing.overshoot: 1.1 }
    }

    // A window too short for the page scrolls it, rather than laying its texts over the buttons below.
    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, content.height)
        interactive: contentHeight > height
        clip: interactive
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds

        // Free space split 1 : 2 above and below, so the content sits above the middle.
        Item {
            id: content
            width: parent.width
            readonly property real gap: Theme.onboardingTextGap
            height: iconGroup.height + gap + textGroup.height
            y: Math.max(0, (scroller.height - height) / 3)

            Item {
                id: iconGroup
                objectName: "iconGroup"
                Accessible.ignored: true
                width: parent.width
                height: Theme.onboardingIconGroupHeight
                // The rings and the glow behind the tile.
                readonly property real haloSize: Theme.onboardingHaloSize
                opacity: pageView.appearOpacity
                scale: 0.72 + 0.28 * pageView.appearProgress
                transform: Translate { y: pageView.iconFloat }

                Rectangle {
                    anchors.centerIn: parent
                    width: iconGroup.haloSize
                    height: iconGroup.haloSize
                    radius: width / 2
                    color: "transparent"
                    border.width: 1.5
                    border.color: Theme.withOpacity(pageView.accent, 0.4)
                    scale: pageView.ring1
                    opacity: 1.4 - pageView.ring1
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: iconGroup.haloSize
                    height: iconGroup.haloSize
                    radius: width / 2
                    color: "transparent"
                    border.width: 1.5
                    border.color: Theme.withOpacity(pageView.accent, 0.3)
                    scale: pageView.ring2
                    opacity: 1.4 - pageView.ring2
                }
                SoftGlow {
                    anchors.centerIn: parent
                    color: Theme.withOpacity(pageView.accent, 0.16)
                    glowWidth: iconGroup.haloSize; glowHeight: iconGroup.haloSize; blurRadius: 30
                    layer.enabled: true
                    scale: pageView.breathe
                }
                Item {
                    anchors.centerIn: parent
                    id: tile
                    width: Theme.onboardingTileSize
                    height: Theme.onboardingTileSize
                    scale: pageView.breathe
                    // The tile's shadow: the accent at 50 %, radius 24, 12 down.
                    SoftGlow {
                        anchors.centerIn: parent
                        anchors.verticalCenterOffset: 12
                        color: Theme.withOpacity(pageView.accent, 0.5)
                        glowWidth: tile.width; glowHeight: tile.height; blurRadius: 24
                    }
                    GradientFill {
                        anchors.fill: parent
                        radius: Theme.radiusTile
                        gradient: Theme.diagonalGradient(pageView.accent, Theme.withOpacity(pageView.accent, 0.65))
                    }
                }
                SymbolIcon {
                    anchors.centerIn: parent
                    name: pageView.page.symbol !== undefined ? pageView.page.symbol : ""
                    size: Theme.onboardingSymbolSize
                    color: "white"
                    font.weight: Font.Bold
                }
            }

            Column {
                id: textGroup
                objectName: "textGroup"
                y: iconGroup.height + content.gap
                width: parent.width
                spacing: Theme.spacingML
                opacity: pageView.appearOpacity
                transform: Translate { y: 22 * (1 - pageView.appearOpacity) }

                Text {
                    objectName: "pageTitle"
                    x: Theme.spacingXXL
                    width: parent.width - 2 * Theme.spacingXXL
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: pageView.page.title !== undefined ? pageView.page.title : ""
                    color: Theme.textPrimary
                    font: Theme.font("ProximaNova-Semibold", Theme.typeTitle1)
                }
                Text {
                    objectName: "pageSubtitle"
                    x: Theme.onboardingTextGap
                    width: parent.width - 2 * x
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: pageView.page.subtitle !== undefined ? pageView.page.subtitle : ""
                    color: Theme.textSecondary
                    font: Theme.font("ProximaNova-Regular", Theme.typeBody)
                    // A little extra space between lines.
                    lineHeightMode: Text.FixedHeight
                    lineHeight: subtitleMetrics.height + Theme.spacingXXS
                    FontMetrics { id: subtitleMetrics; font: Theme.font("ProximaNova-Regular", Theme.typeBody) }
                }
            }
        }
    }
}
