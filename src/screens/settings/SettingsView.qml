import QtQuick
import QtQuick.Controls
import Partwise

// The settings sheet's content (the sheet draws the surface behind it): its own bar with "Settings" and the close button, the GENERAL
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

    Item {
        id: bar
        width: parent.width
        height: Theme.navigationBarHeight
        Text {
            anchors.centerIn: parent
            text: qsTr("Settings")
            color: Theme.textPrimary
            font: Theme.font("ProximaNova-Semibold", Theme.typeHeadline)
        }
        AbstractButton {
            objectName: "settingsCloseButton"
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacingM
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.controlSize
            height: Theme.controlSize
            Accessible.name: qsTr("Close")
            onClicked: vm.close()
            FocusRing { controlRadius: parent.width / 2 }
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
        contentHeight: column.height + Theme.spacingXL
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            x: Theme.spacingXL
            y: Theme.spacingXL
            width: parent.width - 2 * Theme.spacingXL
            spacing: Theme.spacingXL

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
                topPadding: Theme.spacingXXS
                bottomPadding: 36
                horizontalAlignment: Text.AlignHCenter
                text: vm.versionText
                color: Theme.withOpacity(Theme.textSecondary, 0.6)
                font: Theme.font("ProximaNova-Regular", Theme.typeCaption)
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
