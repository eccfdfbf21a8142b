import QtQuick
import QtQuick.Controls
import Partwise

// "Choose Quality": the message about the parts, "Keep each part under" with its sizes and the
// "Cut at a pause" switch, one button per quality and Cancel, as a sheet rising from the bottom
// edge. `chosen` carries the quality's raw value. The settings are the view model's: the sheet
// shows them and reports each change.
ChoiceSheet {
    id: dialog

    // The four quality labels in quality order, and whether each can be chosen.
    property var labels: []
    property var enabledQualities: []
    // False when the video cannot be kept in the original quality: only the scaled ones are offered.
    property bool offersOriginal: true

    property var sizeLimitLabels: []
    property int sizeLimitChoice: 0
    property string customSizeLimitText: ""
    property string sizeLimitProblem: ""
    property bool cutsAtPause: false
    property bool cutsAtKeyframes: false
    // What the parts cannot keep of this video; empty when they keep everything.
    property string note: ""
    signal sizeLimitChosen(int choice)
    signal customSizeLimitEdited(string text)
    signal cutsAtPauseToggled(bool on)
    signal cutsAtKeyframesToggled(bool on)

    // The index of the typed size among sizeLimitLabels.
    readonly property int customChoice: 3

    title: qsTr("Choose Quality")
    objectNamePrefix: "quality"
    choices: [
        { name: "original", label: labels[0] ?? "", hidden: !offersOriginal, disabled: enabledQualities[0] === false },
        { name: "fullHD", label: labels[1] ?? "", disabled: enabledQualities[1] === false },
        { name: "hd", label: labels[2] ?? "", disabled: enabledQualities[2] === false },
        { name: "compact", label: labels[3] ?? "", disabled: enabledQualities[3] === false }
    ]

    extras: Column {
        width: parent ? parent.width : 0
        bottomPadding: Theme.spacingM
        spacing: Theme.spacingS

        Rectangle { width: parent.width; height: 1; color: Theme.hairline }

        Text {
            x: Theme.spacingLX
            width: parent.width - 2 * Theme.spacingLX
            text: qsTr("Keep each part under")
            color: Theme.textSecondary
            font: Theme.font("ProximaNova-Semibold", Theme.typeFootnote)
        }
        // None / 16 MB / 25 MB / Custom as one row of toggles.
        Row {
            id: sizeRow
            x: Theme.spacingLX
            width: parent.width - 2 * Theme.spacingLX
            spacing: Theme.spacingXS
            Repeater {
                model: dialog.sizeLimitLabels
                AbstractButton {
                    id: sizeButton
                    required property string modelData
                    required property int index
                    objectName: "sizeLimitButton_" + index
                    width: (sizeRow.width - 3 * sizeRow.spacing) / 4
                    height: 32
                    checkable: true
                    checked: dialog.sizeLimitChoice === index
                    text: modelData
                    Accessible.name: text
                    onClicked: dialog.sizeLimitChosen(index)
                    FocusRing { controlRadius: Theme.radiusS }
                    background: Rectangle {
                        radius: Theme.radiusS
                        color: sizeButton.checked ? Theme.withOpacity(Theme.accentGreen, 0.18) : "transparent"
                        border.width: 1
                        border.color: sizeButton.checked ? Theme.accentGreen : Theme.hairline
                    }
                    contentItem: Text {
                        text: sizeButton.text
                        color: sizeButton.checked ? Theme.accentGreen : Theme.textPrimary
                        font: Theme.font("ProximaNova-Regular", Theme.typeFootnote)
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                }
            }
        }
        TextField {
            objectName: "customSizeLimitField"
            x: Theme.spacingLX
            width: parent.width - 2 * Theme.spacingLX
            visible: dialog.sizeLimitChoice === dialog.customChoice
            text: dialog.customSizeLimitText
            placeholderText: qsTr("For example 10 MB")
            color: Theme.textPrimary
            placeholderTextColor: Theme.textSecondary
            font: Theme.font("ProximaNova-Regular", Theme.typeBody)
            leftPadding: Theme.spacingS
            rightPadding: Theme.spacingS
            Accessible.name: qsTr("Largest size of a part")
            onTextEdited: dialog.customSizeLimitEdited(text)
            background: Rectangle {
                radius: Theme.radiusS
                color: "transparent"
                border.width: 1
                border.color: Theme.hairline
            }
        }
        Text {
            objectName: "sizeLimitProblem"
            x: Theme.spacingLX
            width: parent.width - 2 * Theme.spacingLX
            visible: text.length > 0
            text: dialog.sizeLimitProblem
            color: Theme.accentGold
            font: Theme.font("ProximaNova-Regular", Theme.typeFootnote)
            wrapMode: Text.Wrap
        }
        LabeledSwitch {
            x: Theme.spacingLX
            width: parent.width - 2 * Theme.spacingLX
            label: qsTr("Cut at a pause")
            switchName: "cutAtPauseSwitch"
            checked: dialog.cutsAtPause
            onToggled: (on) => dialog.cutsAtPauseToggled(on)
        }
        LabeledSwitch {
            x: Theme.spacingLX
            width: parent.width - 2 * Theme.spacingLX
            label: qsTr("Cut at keyframes")
            switchName: "cutAtKeyframesSwitch"
            checked: dialog.cutsAtKeyframes
            onToggled: (on) => dialog.cutsAtKeyframesToggled(on)
        }
        Text {
            objectName: "qualityDialogNote"
            x: Theme.spacingLX
            width: parent.width - 2 * Theme.spacingLX
            visible: text.length > 0
            text: dialog.note
            color: Theme.textSecondary
            font: Theme.font("ProximaNova-Regular", Theme.typeFootnote)
            wrapMode: Text.Wrap
        }
    }
}
