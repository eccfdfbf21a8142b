import QtQuick
import Partwise

// The base of every screen in the navigation stack: the shared environment, the size class
// and what the navigation bar shows for it.
Item {
    id: page

    property AppEnvironment environment
    property bool isRegularWidth: width >= 700
    // Shown in the navigation bar; empty for none.
    property string navigationTitle: ""
    property bool hidesNavigationBar: false
    // Screens hide the back button while work blocks them.
    property bool hidesBackButton: false
    // Height of the navigation bar drawn over the page; content starts below it.
    readonly property real navigationBarHeight: hidesNavigationBar ? 0 : 52

    BackgroundGradient {
        anchors.fill: parent
    }
}
