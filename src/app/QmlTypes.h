/*
 * Registers C++ types declared elsewhere under the names that QML uses, through carriers that hold
 * registration macros and no data or behaviour. QML_FOREIGN and QML_FOREIGN_NAMESPACE point a
 * registration at the real type, whose header is included for that. A carrier's own name stays out
 * of QML: views see the argument of QML_NAMED_ELEMENT or QML_VALUE_TYPE, so renaming a carrier
 * leaves them alone while changing that argument breaks them. The macros beside the name decide
 * whether a view may create the type, share one instance or only receive it.
 */
#pragma once

// The C++ types the QML module "Partwise" names. The layers below know nothing of QML:
// the application, which composes them, decides what the views may see and by which name.

#include "app/navigation/Route.h"
#include "app/navigation/Router.h"
#include "app/state/AppEnvironment.h"
#include "app/state/AppState.h"
#include "app/theme/StillImage.h"
#include "app/theme/Theme.h"
#include "app/theme/ThemeGradient.h"
#include "app/theme/TrueColourSink.h"
#include "platform/VideoPickerCoordinator.h"
#include "processing/planning/ExportQuality.h"
#include "processing/planning/ProcessingTexts.h"
#include "processing/planning/SplitPlatform.h"
#include "processing/split/SplitProgress.h"
#include "screens/home/HomeViewModel.h"
#include "screens/onboarding/OnboardingViewModel.h"
#include "screens/reversed_video/ReversedVideoViewModel.h"
#include "screens/select_video/SelectVideoViewModel.h"
#include "screens/settings/SettingsViewModel.h"
#include "screens/share_sheet/ShareSheetController.h"
#include "screens/video_parts/PartThumbnail.h"
#include "screens/video_parts/VideoPartsViewModel.h"
#include "screens/welcome/WelcomeViewModel.h"

#include <QtQml/qqmlregistration.h>

namespace QmlTypes {

// Enumerations, by the names the views use (ExportQuality.hd720, SplitPlatform.whatsapp, RouteKind.VideoParts).
namespace ExportQualityNames {
// Gives this namespace a meta-object, which is where the QML macros below store their entries. The
// enumerators themselves come from the meta-object of the foreign namespace.
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(ExportQualities)
QML_NAMED_ELEMENT(ExportQuality)
}

namespace SplitPlatformNames {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(SplitPlatforms)
QML_NAMED_ELEMENT(SplitPlatform)
}

namespace RouteKindNames {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(RouteKind)
QML_NAMED_ELEMENT(RouteKind)
}

// Values passed to the views as properties.
struct RouteValue
{
    // A gadget is enough for a carrier: it has a meta-object for the macros without being a
    // QObject. Value type names must begin with a lower-case letter, hence route beside the
    // upper-case element names.
    Q_GADGET
    QML_FOREIGN(Route)
    QML_VALUE_TYPE(route)
};

struct SplitProgressValue
{
    Q_GADGET
    QML_FOREIGN(SplitProgress)
    QML_VALUE_TYPE(splitProgress)
};

struct ThemeGradientValue
{
    Q_GADGET
    QML_FOREIGN(ThemeGradient)
    QML_VALUE_TYPE(themeGradient)
};

// One instance each for the whole window.
struct ThemeSingleton
{
    // With QML_SINGLETON the views write Theme.something without creating anything. The QML engine
    // obtains the instance on first use and keeps one per engine.
    Q_GADGET
    QML_FOREIGN(Theme)
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
};

struct ProcessingTextsSingleton
{
    Q_GADGET
    QML_FOREIGN(ProcessingTexts)
    QML_NAMED_ELEMENT(ProcessingTexts)
    QML_SINGLETON
};

// Made by the application and handed to the views.
struct AppStateType
{
    // Registered although views cannot create it, so that QML knows the type when a property hands
    // one over. Writing AppState { } in a view fails with the text given here.
    Q_GADGET
    QML_FOREIGN(AppState)
    QML_NAMED_ELEMENT(AppState)
    QML_UNCREATABLE("AppState is created once by the application")
};

struct AppEnvironmentType
{
    Q_GADGET
    QML_FOREIGN(AppEnvironment)
    QML_NAMED_ELEMENT(AppEnvironment)
    QML_UNCREATABLE("Provided by the application")
};

struct RouterType
{
    Q_GADGET
    QML_FOREIGN(Router)
    QML_NAMED_ELEMENT(Router)
    QML_UNCREATABLE("The Router is created with the window")
};

// Made by the views themselves.
struct StillImageElement { Q_GADGET QML_FOREIGN(StillImage) QML_NAMED_ELEMENT(StillImage) };
// Like its neighbours here, has neither QML_SINGLETON nor QML_UNCREATABLE: a view declares its own
// instance, so the foreign type must stay default constructible.
struct TrueColourSinkElement { Q_GADGET QML_FOREIGN(TrueColourSink) QML_NAMED_ELEMENT(TrueColourSink) };
struct VideoPickerCoordinatorElement { Q_GADGET QML_FOREIGN(VideoPickerCoordinator) QML_NAMED_ELEMENT(VideoPickerCoordinator) };
struct WelcomeViewModelElement { Q_GADGET QML_FOREIGN(WelcomeViewModel) QML_NAMED_ELEMENT(WelcomeViewModel) };
struct OnboardingViewModelElement { Q_GADGET QML_FOREIGN(OnboardingViewModel) QML_NAMED_ELEMENT(OnboardingViewModel) };
struct HomeViewModelElement { Q_GADGET QML_FOREIGN(HomeViewModel) QML_NAMED_ELEMENT(HomeViewModel) };
struct SettingsViewModelElement { Q_GADGET QML_FOREIGN(SettingsViewModel) QML_NAMED_ELEMENT(SettingsViewModel) };
struct SelectVideoViewModelElement { Q_GADGET QML_FOREIGN(SelectVideoViewModel) QML_NAMED_ELEMENT(SelectVideoViewModel) };
struct VideoPartsViewModelElement { Q_GADGET QML_FOREIGN(VideoPartsViewModel) QML_NAMED_ELEMENT(VideoPartsViewModel) };
struct PartThumbnailElement { Q_GADGET QML_FOREIGN(PartThumbnail) QML_NAMED_ELEMENT(PartThumbnail) };
struct ReversedVideoViewModelElement { Q_GADGET QML_FOREIGN(ReversedVideoViewModel) QML_NAMED_ELEMENT(ReversedVideoViewModel) };
struct ShareSheetControllerElement { Q_GADGET QML_FOREIGN(ShareSheetController) QML_NAMED_ELEMENT(ShareSheetController) };

} // namespace QmlTypes
