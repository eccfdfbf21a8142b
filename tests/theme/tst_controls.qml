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
    }
}
