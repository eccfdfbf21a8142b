import QtQuick
import QtQuick.Controls
import QtTest
import Partwise

// The shared pieces the screens build from: the one accent button in its three sizes, the one
// bottom sheet and the play button.
Item {
    id: root
    width: 800
    height: 600

    Component { id: buttonComponent; AccentButton { text: "Go"; width: 300 } }
    Component {
        id: sheetComponent
        BottomSheet {
            height: 200
            contentItem: Item {}
        }
    }
    Component { id: playComponent; PlayButton { } }
    Component { id: clockComponent; AmbientClock { } }

    SignalSpy { id: clicks; signalName: "clicked" }

    TestCase {
        name: "Controls"
        when: windowShown

        function test_accentButtonSizesGrowInOrder() {
            const compact = createTemporaryObject(buttonComponent, root, { size: AccentButton.Compact })
            const regular = createTemporaryObject(buttonComponent, root, { size: AccentButton.Regular })
            const prominent = createTemporaryObject(buttonComponent, root, { size: AccentButton.Prominent })
            verify(compact.height < regular.height && regular.height < prominent.height,
                   compact.height + " " + regular.height + " " + prominent.height)
            compare(compact.cornerRadius, Theme.radiusM)
            compare(regular.cornerRadius, Theme.radiusL)
            compare(prominent.cornerRadius, Theme.radiusXL)
            // The text sets the height, not a number of its own.
            verify(regular.height > Theme.font("ProximaNova-Semibold", Theme.typeButton).pixelSize)
        }

        function test_accentButtonClicks() {
            const button = createTemporaryObject(buttonComponent, root, { symbolName: "plus" })
            clicks.clear()
            clicks.target = button
            mouseClick(button)
            compare(clicks.count, 1)
        }

        function test_sheetRestsAtTheBottomInTheMiddle_data() {
            return [
                { tag: "edge to edge", gap: 0, maximumWidth: Theme.sheetMaxWidth },
                { tag: "floating, narrow", gap: Theme.spacingM, maximumWidth: 460 },
            ]
        }

        function test_sheetRestsAtTheBottomInTheMiddle(data) {
            const sheet = createTemporaryObject(sheetComponent, root, { gap: data.gap, maximumWidth: data.maximumWidth })
            sheet.open()
            tryCompare(sheet, "opened", true)
            const overlay = sheet.parent
            compare(sheet.width, Math.min(overlay.width - 2 * data.gap, data.maximumWidth))
            compare(sheet.x, (overlay.width - sheet.width) / 2)
            compare(sheet.y + sheet.height + data.gap, overlay.height)
            keyClick(Qt.Key_Escape)
            tryCompare(sheet, "visible", false)
        }

        function test_playButtonIsTheThemesSize() {
            const button = createTemporaryObject(playComponent, root)
            compare(button.width, Theme.playButtonSize)
            compare(button.height, Theme.playButtonSize)
            clicks.clear()
            clicks.target = button
            mouseClick(button)
            compare(clicks.count, 1)
        }

        // The loops' shapes: a wave out and back, eased at both ends; a ripple out, starting over.
        function test_ambientLoopsAreFunctionsOfTheClock_data() {
            return [
                { tag: "wave at rest", time: 0, wave: 0, ripple: 0 },
                { tag: "a quarter", time: 250, wave: 0.125, ripple: 0.4375 },
                { tag: "half way out", time: 500, wave: 0.5, ripple: 0.75 },
                { tag: "out", time: 1000, wave: 1, ripple: 0 },
                { tag: "half way back", time: 1500, wave: 0.5, ripple: 0.75 },
                { tag: "back at rest", time: 2000, wave: 0, ripple: 0 },
                { tag: "the next round", time: 2500, wave: 0.5, ripple: 0.75 },
            ]
        }

        function test_ambientLoopsAreFunctionsOfTheClock(data) {
            const clock = createTemporaryObject(clockComponent, root)
            clock.time = data.time
            fuzzyCompare(clock.wave(1000), data.wave, 1e-9)
            fuzzyCompare(clock.ripple(1000), data.ripple, 1e-9)
            // A delayed loop rests until its delay has passed, then runs the same course.
            clock.time = data.time + 300
            fuzzyCompare(clock.wave(1000, 300), data.wave, 1e-9)
            fuzzyCompare(clock.ripple(1000, 300), data.ripple, 1e-9)
            clock.time = 200
            compare(clock.ripple(1000, 300), 0)
        }

        // It ticks while asked to, holds its time while not, and starts over from rest.
        function test_ambientClockTicksOnlyWhileRunning() {
            const clock = createTemporaryObject(clockComponent, root)
            verify(!clock.ticking)
            compare(clock.time, 0)
            clock.running = true
            verify(clock.ticking)
            tryVerify(() => clock.time > 0)
            clock.running = false
            verify(!clock.ticking)
            const held = clock.time
            clock.running = true
            tryVerify(() => clock.time > held)
            clock.reset()
            verify(clock.time < held)
        }

        // Loops of a set number of rounds end at rest (a wave back at 0, a ripple at its end) and
        // stay there; a clock with restAfter stops there, and reset() starts it over.
        function test_ambientLoopsComeToRest() {
            const clock = createTemporaryObject(clockComponent, root, { restAfter: 150 })
            clock.time = 1500
            fuzzyCompare(clock.wave(1000, 0, 1), 0.5, 1e-9)
            fuzzyCompare(clock.ripple(1000, 0, 2), 0.75, 1e-9)
            clock.time = 2500
            compare(clock.wave(1000, 0, 1), 0)
            compare(clock.ripple(1000, 0, 2), 1)
            compare(clock.ripple(1000, 1000, 2), 0.75)
            clock.time = 0
            clock.running = true
            verify(clock.ticking)
            tryVerify(() => clock.resting)
            verify(!clock.ticking)
            compare(clock.time, 150)
            clock.reset()
            verify(clock.ticking)
        }
    }
}
