import QtQuick
import Partwise

// The time of a screen's endless ambient loops (a mark that floats, a glow that breathes, a ring
// that ripples). Each loop is a function of `time` (wave(), ripple()) bound to a transform or an
// opacity, so a tick moves textures and redraws nothing else. It ticks frameRate times a second
// (the theme's by default), not at the display's rate: the motions are slow and soft, and under
// software rendering every frame redraws the whole window. It ticks while `running` and its
// window is the active one; paused, the loops hold where they are, and reset() sets them back to rest.
// With restAfter, the loops run a set number of rounds (the `count` of wave() and ripple()) and
// the clock stops at that time, every loop at rest, until reset() starts them over.
Item {
    id: clock

    // Milliseconds the loops have run since the last reset().
    property real time: 0
    // Asked for by the screen; the clock ticks only while the window is active too.
    property bool running: false
    // Ticks per second: the theme's, or fewer where every motion is slower still.
    property int frameRate: Theme.ambientFrameRate
    // Milliseconds after which the loops have ended and the clock stops; 0 for endless loops.
    property real restAfter: 0
    readonly property bool resting: restAfter > 0 && time >= restAfter
    readonly property bool ticking: ticker.running

    visible: false

    function reset() {
        time = 0
        ticker.lastTick = Date.now()
    }

    // 0 → 1 → 0 over 2 × half, eased in and out both ways, from 0 at time 0 (after `delay`);
    // back at 0 for good after `count` rounds, when given.
    function wave(half, delay, count) {
        const t = time - (delay || 0)
        if (t <= 0 || (count > 0 && t >= count * 2 * half))
            return 0
        const phase = (t % (2 * half)) / half
        const x = phase < 1 ? phase : 2 - phase
        return x < 0.5 ? 2 * x * x : 1 - 2 * (1 - x) * (1 - x)
    }

    // 0 → 1 over `period`, eased out, starting over every period (after `delay`); at 1 for good
    // after `count` ripples, when given.
    function ripple(period, delay, count) {
        const t = time - (delay || 0)
        if (t <= 0)
            return 0
        if (count > 0 && t >= count * period)
            return 1
        const x = (t % period) / period
        return 1 - (1 - x) * (1 - x)
    }

    Timer {
        id: ticker
        // Wall time between ticks, so that a busy machine slows the rate, not the loops.
        property real lastTick: 0
        interval: Math.round(1000 / clock.frameRate)
        repeat: true
        running: clock.running && clock.Window.active && !clock.resting
        onRunningChanged: lastTick = Date.now()
        onTriggered: {
            const now = Date.now()
            const time = clock.time + now - lastTick
            clock.time = clock.restAfter > 0 ? Math.min(time, clock.restAfter) : time
            lastTick = now
        }
    }
}
