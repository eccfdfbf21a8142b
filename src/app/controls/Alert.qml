import QtQuick
import QtQuick.Controls
import Partwise

// A modal alert in the middle of the window: title, message and one or two buttons. Every button
// closes it; `dismissed` reports the dismissal back. The OK or confirming button has the focus, so
// Return, Enter or Space takes it; Escape closes.
Popup {
    id: alert

    property string title: ""
    property string message: ""
    // The confirming button's text; empty for a single "OK" button.
    property string confirmText: ""
    // The other button's text beside a confirming one.
    property string cancelText: qsTr("Cancel")
    // Where the confirming button loses something, the other one has the focus: a stray Return,
    // Enter or Space keeps it.
    property bool confirmIsDestructive: false
    property string objectNamePrefix: "alert"
    // An optional line under the message that can be tapped (a folder to open).
    property string linkText: ""
    signal linkActivated()
    signal confirmed()
    signal dismissed()
    // Follows the view model's flag; closing reports `dismissed`.
    property bool presented: false
    onPresentedChanged: presented ? open() : close()
    Component.onCompleted: if (presented) open()

    readonly property bool hasTwoButtons: confirmText.length > 0

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(300, parent ? parent.width - 2 * Theme.spacingXXL : 300)
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    onClosed: alert.dismissed()

    Overlay.modal: Rectangle { color: Theme.backdrop }

    background: Rectangle {
        radius: Theme.radiusL
        color: Theme.surfaceRaised
        border.width: 1
        border.color: Theme.hairline
    }

    contentItem: Column {
        Accessible.role: Accessible.AlertMessage
        Accessible.name: alert.title
        Accessible.description: alert.message
        Column {
            width: parent.width
            topPadding: Theme.spacingXL
            bottomPadding: Theme.spacingLX
            leftPadding: Theme.spacingLX
            rightPadding: Theme.spacingLX
            spacing: Theme.spacingXS
            Text {
                width: parent.width - 2 * Theme.spacingLX
                text: alert.title
                color: Theme.textPrimary
                font: Theme.font("ProximaNova-Semibold", Theme.typeHeadline)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Text {
                objectName: alert.objectNamePrefix + "Message"
                visible: alert.message.length > 0
                width: parent.width - 2 * Theme.spacingLX
                text: alert.message
                color: Theme.textSecondary
                font: Theme.font("ProximaNova-Regular", Theme.typeSubheadline)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            AbstractButton {
                id: linkButton
                objectName: alert.objectNamePrefix + "Link"
                visible: alert.linkText.length > 0
                width: parent.width - 2 * Theme.spacingLX
                topPadding: Theme.spacingXXS
                text: alert.linkText
                Accessible.role: Accessible.Link
                Accessible.name: text
                onClicked: alert.linkActivated()
                FocusRing { controlRadius: Theme.radiusXS }
                contentItem: Text {
                    text: linkButton.text.replace(/\//g, "/\u200b")
                    color: Theme.accentGreen
                    font: Theme.font("ProximaNova-Regular", Theme.typeFootnote)
                    horizontalAlignment: Text.AlignHCenter
                    // A path breaks after a slash, never inside a name where there is room for it.
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.hairline }
        Row {
            width: parent.width
            AlertButton {
                objectName: alert.objectNamePrefix + "CancelButton"
                visible: alert.hasTwoButtons
                width: parent.width / 2
                text: alert.cancelText
                focus: alert.confirmIsDestructive
                onClicked: alert.close()
            }
            Rectangle { visible: alert.hasTwoButtons; width: 1; height: 46; color: Theme.hairline }
            AlertButton {
                objectName: alert.hasTwoButtons ? alert.objectNamePrefix + "ConfirmButton" : alert.objectNamePrefix + "OkButton"
                width: alert.hasTwoButtons ? parent.width / 2 - 1 : parent.width
                text: alert.hasTwoButtons ? alert.confirmText : qsTr("OK")
                emphasized: true
                focus: !alert.confirmIsDestructive
                onClicked: {
                    if (alert.hasTwoButtons)
                        alert.confirmed()
                    alert.close()
                }
            }
        }
    }
}
