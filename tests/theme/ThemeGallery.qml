import QtQuick
import Partwise

Item {
    id: gallery
    required property var names
    required property var materialNames
    width: 900
    height: 1000

    BackgroundGradient { anchors.fill: parent }

    Column {
        x: 20; y: 20
        spacing: 16

        Text {
            text: "ProximaNova-Semibold 30 · Partwise"
            font: Theme.font("ProximaNova-Semibold", 30)
            color: Theme.textPrimary
        }
        Text {
            text: "ProximaNova-Regular 15 · Split into 3 parts of up to 1m each."
            font: Theme.regular(15)
            color: Theme.textSecondary
        }
        Row {
            spacing: 16
            GradientFill { width: 260; height: 56; radius: 16; gradient: Theme.accentGradient
                Text { anchors.centerIn: parent; text: "Export All"; font: Theme.semibold(18); color: "white" } }
            GradientFill { width: 100; height: 100; radius: 30; gradient: Theme.accentGradientDiagonal
                SymbolIcon { anchors.centerIn: parent; name: "square.split.2x1.fill"; size: 48 } }
            GradientFill { width: 300; height: 100; gradient: Theme.accentGradientDiagonal }
            Rectangle { width: 120; height: 100; color: Theme.surface; border.color: Theme.hairline; radius: 14
                Rectangle { x: 10; y: 50; width: 100; height: 1; color: Theme.hairline }
                Rectangle { x: 10; y: 10; width: 30; height: 30; color: Theme.surfaceRaised }
                Rectangle { x: 45; y: 10; width: 30; height: 30; color: Theme.accentGold } }
        }

        Grid {
            columns: 4
            columnSpacing: 8
            rowSpacing: 6
            Repeater {
                model: gallery.names.length
                Rectangle {
                    required property int index
                    width: 210; height: 44; radius: 10
                    color: Theme.surface
                    border.color: Theme.hairline
                    SymbolIcon {
                        x: 8; anchors.verticalCenter: parent.verticalCenter
                        name: gallery.names[index]; size: 28; color: Theme.accentGreen
                    }
                    Column {
                        x: 44; anchors.verticalCenter: parent.verticalCenter
                        Text { text: gallery.names[index]; font: Theme.semibold(12); color: Theme.textPrimary }
                        Text { text: gallery.materialNames[index]; font: Theme.regular(10); color: Theme.textSecondary }
                    }
                }
            }
        }
    }
}
