import QtQuick
import QtQuick.Controls
import Partwise

// The settings sheet's content: its own bar with "Settings" and the close button, the GENERAL
// and LEGAL cards, and the version line.
Item {
    id: view

    property AppEnvironment environment
    // The close button; the presenter closes the sheet.
    signal closeRequested()

    SettingsViewModel {
        id: vm
        environment: view.environment
        onDismissRequested: view.closeRequested()
    }

    clip: true

    GradientFill {
        width: parent.width
        height: parent.height + 20
        radius: 20
        gradient: Theme.backgroundGradient
    }
    // The sheet's edge against the dimmed screen behind it.
    Rectangle {
        width: parent.width
        height: parent.height + 20
        radius: 20
        color: "transparent"
        border.color: Theme.hairline
    }

    Item {
        id: bar
        width: parent.width
        height: 52
        Text {
            anchors.centerIn: parent
            text: qsTr("Settings")
            color: Theme.textPrimary
            font: Theme.font("ProximaNova-Semibold", 17)
        }
        AbstractButton {
            objectName: "settingsCloseButton"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            Accessible.name: qsTr("Close")
            onClicked: vm.close()
            background: null
            contentItem: SymbolIcon {
                name: "xmark.circle.fill"
                size: 22
                color: Theme.textSecondary
            }
        }
    }

    Flickable {
        anchors.fill: parent
        anchors.topMargin: bar.height
        contentWidth: width
        contentHeight: column.height + 20
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            x: 20
            y: 20
            width: parent.width - 40
            spacing: 20

            SettingsSection {
                objectName: "generalSection"
                width: parent.width
                title: qsTr("GENERAL")
                rows: vm.generalRows
                onRowActivated: key => vm.activateRow(key)
            }
            SettingsSection {
                objectName: "legalSection"
                width: parent.width
                title: qsTr("LEGAL")
                rows: vm.legalRows
                onRowActivated: key => vm.activateRow(key)
            }
            Text {
                objectName: "versionText"
                width: parent.width
                topPadding: 4
                bottomPadding: 36
                horizontalAlignment: Text.AlignHCenter
                text: vm.versionText
                color: Theme.withOpacity(Theme.textSecondary, 0.6)
                font: Theme.font("ProximaNova-Regular", 12)
            }
        }
    }

    ShareSheetView {
        id: shareSheet
        objectName: "settingsShareSheet"
        environment: view.environment
        items: vm.shareItems
        onClosed: vm.shareSheetDismissed()
    }
    Connections {
        target: vm
        function onShowShareSheetChanged() {
            if (vm.showShareSheet)
                shareSheet.open()
            else
                shareSheet.close()
        }
    }
}
