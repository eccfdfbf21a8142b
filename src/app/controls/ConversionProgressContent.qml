import QtQuick
import Qt5Compat.GraphicalEffects
import Partwise

// Percentage, gradient bar and a title ("Converting…") with an optional detail line ("Part 2 of 3").
Column {
    id: content

    property real fractionCompleted: 0
    property string detail: ""
    property string title: qsTr("Converting…")

    readonly property real clampedFraction: Math.max(0, Math.min(1, isNaN(fractionCompleted) ? 0 : fractionCompleted))
    readonly property string percentageText: ProcessingTexts.percentText(clampedFraction)

    width: 220
    spacing: Theme.spacingML

    // A progress bar whose name carries the percentage: a reader hears each change of it.
    Accessible.role: Accessible.ProgressBar
    Accessible.name: title + " " + percentageText
    Accessible.description: detail

    Text {
        objectName: "progressPercentage"
        anchors.horizontalCenter: parent.horizontalCenter
        text: content.percentageText
        color: Theme.textPrimary
        font: Theme.font("ProximaNova-Semibold", Theme.typeLargeTitle)
        Accessible.ignored: true
    }

    Item {
        id: track
        width: parent.width
        height: 8

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: Theme.hairline
        }
        DropShadow {
            anchors.fill: fill
            source: fill
            radius: 6
            samples: 13
            color: Theme.withOpacity(Theme.accentGreen, 0.45)
            visible: fill.width > 0
        }
        GradientFill {
            id: fill
            objectName: "progressFill"
            height: parent.height
            width: track.width * content.clampedFraction
            radius: height / 2
            gradient: Theme.accentGradient
            Behavior on width { NumberAnimation { duration: Theme.durationProgress; easing.type: Easing.Linear } }
        }
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.spacingXXS
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: content.title
            color: Theme.textSecondary
            font: Theme.font("ProximaNova-Regular", Theme.typeSubheadline)
            Accessible.ignored: true
        }
        Text {
            objectName: "progressDetail"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: content.detail.length > 0
            text: content.detail
            color: Theme.withOpacity(Theme.textSecondary, 0.8)
            font: Theme.font("ProximaNova-Regular", Theme.typeCaption)
            Accessible.ignored: true
        }
    }
}
