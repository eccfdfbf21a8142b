import QtQuick
import Partwise

// The time of a screen's endless ambient loops (a mark that floats, a glow that breathes, a ring
// that ripples). Each loop is a function of `time` (wave(), ripple()) bound to a transform or an
// opacity, so a tick moves textures and redraws nothing else. It ticks frameRate times a second
// (the theme's by default), not at the display's rate: the motions are slow and soft, and under
// software rendering every frame redraws the whole window. It ticks while `running` and its
// window is the active one; paused, the loops hold where they are, and reset() sets them back to rest.
Item {
    id: clock

    // Milliseconds the loops have run since the last reset().
    property real time: 0
    // Asked for by the screen; the clock ticks only while the window is active too.
    property bool running: false
    // Ticks per second: the theme's, or fewer where every motion is slower still.
    property int frameRate: Theme.ambientFrameRate
    readonly property bool ticking: ticker.running

    visible: false

    function reset() {
        time = 0
        ticker.lastTick = Date.now()
    }

    // 0 → 1 → 0 over 2 × half, eased in and out both ways, from 0 at time 0 (after `delay`).
    function wave(half, delay) {
        const t = time - (delay || 0)
        if (t <= 0)
            return 0
        const phase = (t % (2 * half)) / half
        const x = phase < 1 ? phase : 2 - phase
        return x < 0.5 ? 2 * x * x : 1 - 2 * (1 - x) * (1 - x)
    }

    // 0 → 1 over `period`, eased out, starting over every period (after `delay`).
    function ripple(period, delay) {
        const t = time - (delay || 0)
        if (t <= 0)
            return 0
        const x = (t % period) / period
        return 1 - (1 - x) * (1 - x)
    }

    Timer {
        id: ticker
        // Wall time between ticks, so that a busy machine slows the rate, not the loops.
        property real lastTick: 0
        interval: Math.round(1000 / clock.frameRate)
        repeat: true
        running: clock.running && clock.Window.active
        onRunningChanged: lastTick = Date.now()
        onTriggered: {
            const now = Date.now()
            clock.time += now - lastTick
            lastTick = now
        }
    }
}
