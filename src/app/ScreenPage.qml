import QtQuick
import QtQuick.Controls
import Partwise

// The base of every screen in the navigation stack: the shared environment, the size class
// and what the navigation bar shows for it.
Item {
    id: page

    property AppEnvironment environment
    property bool isRegularWidth: width >= Theme.regularWidth
    // Shown in the navigation bar; empty for none.
    property string navigationTitle: ""
    property bool hidesNavigationBar: false
    // Screens hide the back button while work blocks them.
    property bool hidesBackButton: false
    // Height of the navigation bar drawn over the page; content starts below it.
    readonly property real navigationBarHeight: hidesNavigationBar ? 0 : Theme.navigationBarHeight
    // Asked before the screen is left by Back, Escape or closing the window: a function given the
    // leave as a function of its own. It returns true when the screen may go at once; otherwise it
    // asks the user and calls the leave if they choose to. Null: the screen goes at once.
    property var leaveGuard: null
    // Set by a screen while something it presents (a sheet) hides it.
    property bool isCovered: false
    // The screen can be seen: shown in a window that is neither hidden nor minimised, on top of
    // its navigation stack when it is in one, and not covered. Endless animations run only then.
    readonly property bool isOnScreen: visible && !isCovered
                                       && Window.visibility !== Window.Hidden && Window.visibility !== Window.Minimized
                                       && (StackView.view === null || StackView.status === StackView.Active)

    // A screen that draws the background itself, with more on it, turns this off.
    property bool drawsBackground: true

    BackgroundGradient {
        anchors.fill: parent
        visible: page.drawsBackground
    }
}
