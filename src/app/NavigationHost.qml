import QtQuick
import QtQuick.Controls
import Partwise

// The navigation stack: the welcome screen at the root and one page per route of the router's
// path. The stack follows the path; the back actions shorten the path.
Item {
    id: host

    required property AppEnvironment environment
    readonly property Router router: environment.router
    readonly property Item currentPage: stack.currentItem
    readonly property bool canGoBack: router.depth > 0 && currentPage && !currentPage.hidesBackButton

    function goBack() {
        if (!canGoBack)
            return
        const page = currentPage
        const leave = () => {
            if (stack.currentItem === page)
                router.removeLast()
        }
        if (mayLeave(leave))
            leave()
    }

    // Whether the screen in front may go now; when it asks the user first, `leave` follows their Leave.
    function mayLeave(leave) {
        return !currentPage || !currentPage.leaveGuard || currentPage.leaveGuard(leave)
    }

    function pageProperties(route) {
        switch (route.kind) {
        case RouteKind.SelectVideo:
            return { environment: environment, platform: route.platform, cutPartSeconds: route.cutPartSeconds }
        case RouteKind.VideoParts:
            return { environment: environment, partCount: route.partCount, quality: route.quality, videos: route.videos }
        default:
            return { environment: environment }
        }
    }

    function pageComponent(route) {
        switch (route.kind) {
        case RouteKind.ChoosePlatform: return homeView
        case RouteKind.SelectVideo: return selectVideoView
        case RouteKind.VideoParts: return videoPartsView
        default: return reversedVideoView
        }
    }

    // Brings the stack in line with the router's path: pops what was removed, pushes what was added.
    function followPath() {
        const wanted = router.depth + 1
        if (stack.depth > wanted)
            stack.pop(stack.get(wanted - 1), stack.depth - wanted > 1 ? StackView.Immediate : StackView.PopTransition)
        const animate = router.depth - (stack.depth - 1) === 1
        for (let i = stack.depth - 1; i < router.depth; ++i) {
            const route = router.routeAt(i)
            stack.push(pageComponent(route), pageProperties(route), animate ? StackView.PushTransition : StackView.Immediate)
        }
    }

    Component { id: homeView; HomeView {} }
    Component { id: selectVideoView; SelectVideoView {} }
    Component { id: videoPartsView; VideoPartsView {} }
    Component { id: reversedVideoView; ReversedVideoView {} }

    StackView {
        id: stack
        objectName: "navigationStack"
        anchors.fill: parent
        initialItem: WelcomeView { environment: host.environment }
        Component.onCompleted: host.followPath()
    }

    Connections {
        target: host.router
        function onPathChanged() { host.followPath() }
    }

    NavigationBar {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        visible: host.currentPage && !host.currentPage.hidesNavigationBar
        title: host.currentPage ? host.currentPage.navigationTitle : ""
        showsBackButton: host.canGoBack
        onBackRequested: host.goBack()
    }

    Shortcut {
        sequences: [StandardKey.Back, "Esc", "Alt+Left"]
        enabled: host.canGoBack
        onActivated: host.goBack()
    }

    // The mouse's back button; every other button passes through.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.BackButton
        onClicked: host.goBack()
    }
}
