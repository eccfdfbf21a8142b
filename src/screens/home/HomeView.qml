import QtQuick
import QtQuick.Controls
import Partwise

// Where the user chooses what the video is cut for: one card per target, and a sheet that asks
// for the custom length.
ScreenPage {
    id: page

    navigationTitle: ""

    HomeViewModel {
        id: vm
        environment: page.environment
    }

    // The review rule runs each time this screen becomes the one in front; outside a stack (tests)
    // it appears once when created.
    StackView.onActivated: vm.appear()
    Component.onCompleted: {
        if (!StackView.view)
            vm.appear()
    }

    SoftGlow {
        color: Theme.withOpacity(Theme.accentGreen, 0.07)
        glowWidth: 320
        glowHeight: 320
        blurRadius: 60
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: 120
        anchors.verticalCenterOffset: -180
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        anchors.topMargin: page.navigationBarHeight
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            width: Math.min(scroller.width, page.isRegularWidth ? Theme.regularWidth : scroller.width)
            anchors.horizontalCenter: parent.horizontalCenter

            // Header
            Item {
                width: parent.width
                height: header.y + header.height + (page.isRegularWidth ? Theme.spacingXXXL : Theme.spacingXXL)
                Column {
                    id: header
                    x: Theme.spacingXXL
                    y: Theme.spacingM
                    width: parent.width - 2 * x
                    spacing: Theme.spacingXXS
                    Text {
                        text: qsTr("CUT TO FIT YOUR STORY")
                        color: Theme.accentGreen
                        font.family: "ProximaNova-Regular"
                        font.pixelSize: Theme.typeOverline
                        font.letterSpacing: 2.5
                        elide: Text.ElideRight
                        width: parent.width
                    }
                    Text {
                        text: "Partwise"
                        color: Theme.textPrimary
                        font: Theme.font("ProximaNova-Semibold", Theme.typeTitle1)
                    }
                }
            }

            // The card grid: two rows of three on compact width, three rows of two on regular width.
            Grid {
                id: grid
                objectName: "platformGrid"
                x: Theme.spacingXL
                width: parent.width - 2 * x
                columns: page.isRegularWidth ? 2 : 3
                columnSpacing: page.isRegularWidth ? Theme.spacingXL : Theme.spacingML
                rowSpacing: columnSpacing

                // The arrows move the focus across the grid as it is laid out.
                function cardKey(event, index) {
                    const steps = { [Qt.Key_Left]: -1, [Qt.Key_Right]: 1, [Qt.Key_Up]: -columns, [Qt.Key_Down]: columns }
                    const next = steps[event.key] === undefined ? null : cards.itemAt(index + steps[event.key])
                    if (next) {
                        next.forceActiveFocus(Qt.TabFocusReason)
                        event.accepted = true
                    }
                }

                Repeater {
                    id: cards
                    model: vm.platformCards
                    PlatformCard {
                        required property var modelData
                        required property int index
                        objectName: modelData.identifier
                        Keys.onPressed: (event) => grid.cardKey(event, index)
                        title: modelData.title
                        Accessible.description: modelData.lengthText
                        symbolName: modelData.symbolName
                        isRegularWidth: page.isRegularWidth
                        width: Math.max(10, (grid.width - grid.columnSpacing * (grid.columns - 1)) / grid.columns)
                        onClicked: vm.selectPlatform(modelData.platform)
                    }
                }
            }

            Item { width: 1; height: Theme.spacingXXL }
        }
    }

    CustomTimeSheet {
        id: customSheet
        objectName: "customTimeSheet"
        viewModel: vm
    }
}
