#pragma once

#include "ThemeGradient.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>

// The shared look of every screen: colours, gradients, the two text faces, the symbol icons and the
// metrics (spacing, corner radii, the type scale, durations, opacities, a few sizes).
// All values are constants. C++ reads them through the static members, QML through the singleton:
//   color: Theme.textSecondary
//   font: Theme.font("ProximaNova-Semibold", Theme.typeHeadline)     // or Theme.semibold(Theme.typeHeadline)
//   spacing: Theme.spacingS; radius: Theme.radiusM
//   NumberAnimation { duration: Theme.durationSheetEnter }
//   GradientFill { gradient: Theme.accentGradient }
//   SymbolIcon { name: "phone.fill"; size: 22 }
// A number that sizes one thing on one screen (a glow, an icon) stays where it is used; a value that
// two places share, or that says how the app feels (a gap, a corner, a text size, a pace), comes from here.
class Theme : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor surfaceRaised READ surfaceRaised CONSTANT)
    Q_PROPERTY(QColor accentGreen READ accentGreen CONSTANT)
    Q_PROPERTY(QColor accentBlue READ accentBlue CONSTANT)
    Q_PROPERTY(QColor accentGold READ accentGold CONSTANT)
    Q_PROPERTY(QColor textPrimary READ textPrimary CONSTANT)
    Q_PROPERTY(QColor textSecondary READ textSecondary CONSTANT)
    Q_PROPERTY(QColor hairline READ hairline CONSTANT)
    Q_PROPERTY(ThemeGradient backgroundGradient READ backgroundGradient CONSTANT)
    Q_PROPERTY(ThemeGradient accentGradient READ accentGradient CONSTANT)
    Q_PROPERTY(ThemeGradient accentGradientDiagonal READ accentGradientDiagonal CONSTANT)
    Q_PROPERTY(QString iconFontFamily READ iconFontFamily CONSTANT)
    Q_PROPERTY(QColor backdrop READ backdrop CONSTANT)
    Q_PROPERTY(QColor videoControlFill READ videoControlFill CONSTANT)
    Q_PROPERTY(QColor videoControlOutline READ videoControlOutline CONSTANT)
    Q_PROPERTY(QColor focusRing READ focusRing CONSTANT)

    Q_PROPERTY(int spacingXXS MEMBER spacingXXS CONSTANT)
    Q_PROPERTY(int spacingXS MEMBER spacingXS CONSTANT)
    Q_PROPERTY(int spacingS MEMBER spacingS CONSTANT)
    Q_PROPERTY(int spacingSM MEMBER spacingSM CONSTANT)
    Q_PROPERTY(int spacingM MEMBER spacingM CONSTANT)
    Q_PROPERTY(int spacingML MEMBER spacingML CONSTANT)
    Q_PROPERTY(int spacingL MEMBER spacingL CONSTANT)
    Q_PROPERTY(int spacingLX MEMBER spacingLX CONSTANT)
    Q_PROPERTY(int spacingXL MEMBER spacingXL CONSTANT)
    Q_PROPERTY(int spacingXXL MEMBER spacingXXL CONSTANT)
    Q_PROPERTY(int spacingXXXL MEMBER spacingXXXL CONSTANT)

    Q_PROPERTY(int radiusXS MEMBER radiusXS CONSTANT)
    Q_PROPERTY(int radiusS MEMBER radiusS CONSTANT)
    Q_PROPERTY(int radiusSM MEMBER radiusSM CONSTANT)
    Q_PROPERTY(int radiusM MEMBER radiusM CONSTANT)
    Q_PROPERTY(int radiusL MEMBER radiusL CONSTANT)
    Q_PROPERTY(int radiusXL MEMBER radiusXL CONSTANT)
    Q_PROPERTY(int radiusXXL MEMBER radiusXXL CONSTANT)
    Q_PROPERTY(int radiusTile MEMBER radiusTile CONSTANT)

    Q_PROPERTY(int typeOverline MEMBER typeOverline CONSTANT)
    Q_PROPERTY(int typeCaption MEMBER typeCaption CONSTANT)
    Q_PROPERTY(int typeFootnote MEMBER typeFootnote CONSTANT)
    Q_PROPERTY(int typeSubheadline MEMBER typeSubheadline CONSTANT)
    Q_PROPERTY(int typeCallout MEMBER typeCallout CONSTANT)
    Q_PROPERTY(int typeBody MEMBER typeBody CONSTANT)
    Q_PROPERTY(int typeHeadline MEMBER typeHeadline CONSTANT)
    Q_PROPERTY(int typeButton MEMBER typeButton CONSTANT)
    Q_PROPERTY(int typeButtonLarge MEMBER typeButtonLarge CONSTANT)
    Q_PROPERTY(int typeTitle3 MEMBER typeTitle3 CONSTANT)
    Q_PROPERTY(int typeTitle2 MEMBER typeTitle2 CONSTANT)
    Q_PROPERTY(int typeTitle1 MEMBER typeTitle1 CONSTANT)
    Q_PROPERTY(int typeLargeTitle MEMBER typeLargeTitle CONSTANT)
    Q_PROPERTY(int typeDisplay MEMBER typeDisplay CONSTANT)

    Q_PROPERTY(int durationProgress MEMBER durationProgress CONSTANT)
    Q_PROPERTY(int durationSheetExit MEMBER durationSheetExit CONSTANT)
    Q_PROPERTY(int durationQuick MEMBER durationQuick CONSTANT)
    Q_PROPERTY(int durationSheetEnter MEMBER durationSheetEnter CONSTANT)
    Q_PROPERTY(int durationEntranceDelay MEMBER durationEntranceDelay CONSTANT)
    Q_PROPERTY(int durationStandard MEMBER durationStandard CONSTANT)
    Q_PROPERTY(int durationMarkFade MEMBER durationMarkFade CONSTANT)
    Q_PROPERTY(int durationEntrance MEMBER durationEntrance CONSTANT)
    Q_PROPERTY(int durationAccentChange MEMBER durationAccentChange CONSTANT)
    Q_PROPERTY(int durationSpring MEMBER durationSpring CONSTANT)
    Q_PROPERTY(int durationMarkSettle MEMBER durationMarkSettle CONSTANT)
    Q_PROPERTY(int durationPulse MEMBER durationPulse CONSTANT)
    Q_PROPERTY(int durationFloat MEMBER durationFloat CONSTANT)
    Q_PROPERTY(int durationBreathe MEMBER durationBreathe CONSTANT)
    Q_PROPERTY(int ambientFrameRate MEMBER ambientFrameRate CONSTANT)

    Q_PROPERTY(qreal backdropOpacity MEMBER backdropOpacity CONSTANT)
    Q_PROPERTY(qreal pressedShadeOpacity MEMBER pressedShadeOpacity CONSTANT)
    Q_PROPERTY(qreal highlightHoveredOpacity MEMBER highlightHoveredOpacity CONSTANT)
    Q_PROPERTY(qreal highlightPressedOpacity MEMBER highlightPressedOpacity CONSTANT)
    Q_PROPERTY(qreal accentGlowOpacity MEMBER accentGlowOpacity CONSTANT)

    Q_PROPERTY(int navigationBarHeight MEMBER navigationBarHeight CONSTANT)
    Q_PROPERTY(int focusRingWidth MEMBER focusRingWidth CONSTANT)
    Q_PROPERTY(int focusRingGap MEMBER focusRingGap CONSTANT)
    Q_PROPERTY(int controlSize MEMBER controlSize CONSTANT)
    Q_PROPERTY(int playButtonSize MEMBER playButtonSize CONSTANT)
    Q_PROPERTY(int regularWidth MEMBER regularWidth CONSTANT)
    Q_PROPERTY(int sheetMaxWidth MEMBER sheetMaxWidth CONSTANT)
    Q_PROPERTY(int contentMaxWidth MEMBER contentMaxWidth CONSTANT)
    Q_PROPERTY(int actionMaxWidth MEMBER actionMaxWidth CONSTANT)
    Q_PROPERTY(int screenTopInset MEMBER screenTopInset CONSTANT)
    Q_PROPERTY(int actionBottomInset MEMBER actionBottomInset CONSTANT)

    Q_PROPERTY(int welcomeMarkSize MEMBER welcomeMarkSize CONSTANT)
    Q_PROPERTY(int welcomeTileSize MEMBER welcomeTileSize CONSTANT)
    Q_PROPERTY(int welcomeSymbolSize MEMBER welcomeSymbolSize CONSTANT)
    Q_PROPERTY(int welcomeActionGap MEMBER welcomeActionGap CONSTANT)
    Q_PROPERTY(int onboardingIconGroupHeight MEMBER onboardingIconGroupHeight CONSTANT)
    Q_PROPERTY(int onboardingHaloSize MEMBER onboardingHaloSize CONSTANT)
    Q_PROPERTY(int onboardingTileSize MEMBER onboardingTileSize CONSTANT)
    Q_PROPERTY(int onboardingSymbolSize MEMBER onboardingSymbolSize CONSTANT)
    Q_PROPERTY(int onboardingTextGap MEMBER onboardingTextGap CONSTANT)
    Q_PROPERTY(int pageDotsBottomInset MEMBER pageDotsBottomInset CONSTANT)

public:
    explicit Theme(QObject *parent = nullptr);

    static QColor surface();
    static QColor surfaceRaised();
    static QColor accentGreen();
    static QColor accentBlue();
    static QColor accentGold();
    static QColor textPrimary();
    static QColor textSecondary(); // white at 58 %, blends with what lies beneath
    static QColor hairline();      // white at 10 %

    static ThemeGradient backgroundGradient();
    static ThemeGradient accentGradient();
    static ThemeGradient accentGradientDiagonal();

    static QString iconFontFamily();

    // Black at backdropOpacity: what a modal sheet or alert lays over the screen behind it.
    static QColor backdrop();
    // The round controls drawn over video (the play button, a row's play badge): a dark fill, a white ring.
    static QColor videoControlFill();
    static QColor videoControlOutline();
    // The ring around the control that has the keyboard focus: light, so that it stands out from the
    // dark surfaces and from the green of the accent buttons it surrounds.
    static QColor focusRing();

    // Spacing: gaps between neighbours, paddings and margins, in logical pixels, smallest first.
    static constexpr int spacingXXS = 4;
    static constexpr int spacingXS = 6;
    static constexpr int spacingS = 8;
    static constexpr int spacingSM = 10;
    static constexpr int spacingM = 12;
    static constexpr int spacingML = 14;
    static constexpr int spacingL = 16;
    static constexpr int spacingLX = 18;
    static constexpr int spacingXL = 20;
    static constexpr int spacingXXL = 24; // a screen's side margin
    static constexpr int spacingXXXL = 32;

    // Corner radii, smallest first; a pill uses height / 2 instead.
    static constexpr int radiusXS = 4;
    static constexpr int radiusS = 8;
    static constexpr int radiusSM = 10;
    static constexpr int radiusM = 14;  // rows, dialogs, the video
    static constexpr int radiusL = 16;  // buttons, cards, alerts
    static constexpr int radiusXL = 20; // sheets, large cards, the main button
    static constexpr int radiusXXL = 24;
    static constexpr int radiusTile = 30; // the app's mark and the onboarding tiles

    // The type scale: text sizes in logical pixels, smallest first.
    static constexpr int typeOverline = 11; // spaced capitals over a title or a section
    static constexpr int typeCaption = 12;
    static constexpr int typeFootnote = 13;
    static constexpr int typeSubheadline = 14;
    static constexpr int typeCallout = 15;
    static constexpr int typeBody = 16;
    static constexpr int typeHeadline = 17; // bar titles, alert titles
    static constexpr int typeButton = 18;
    static constexpr int typeButtonLarge = 19;
    static constexpr int typeTitle3 = 20;
    static constexpr int typeTitle2 = 26;
    static constexpr int typeTitle1 = 30;
    static constexpr int typeLargeTitle = 34;
    static constexpr int typeDisplay = 42;

    // Durations in milliseconds.
    static constexpr int durationProgress = 100;   // a progress bar catching up
    static constexpr int durationSheetExit = 220;  // a sheet leaving: quicker than it came
    static constexpr int durationQuick = 250;      // a fade of a small thing
    static constexpr int durationSheetEnter = 260; // a sheet rising
    static constexpr int durationEntranceDelay = 300; // an onboarding page's pause before its entrance
    static constexpr int durationStandard = 400;   // a cross-fade of whole screens, a page dot
    static constexpr int durationMarkFade = 500;   // the welcome screen's mark fading in
    static constexpr int durationEntrance = 550;   // the staged entrance of the welcome screen
    static constexpr int durationAccentChange = 600; // the onboarding glow taking the next page's accent
    static constexpr int durationSpring = 650;     // an onboarding page's icons and texts springing in
    static constexpr int durationMarkSettle = 700; // the welcome screen's mark growing into place
    static constexpr int durationPulse = 1800;     // half a pulse of the main button's glow
    static constexpr int durationFloat = 2400;     // half a float of a mark; one ripple of a ring
    static constexpr int durationBreathe = 2800;   // half a breath of a glow
    // Ticks per second of the endless ambient loops (a mark floating, a glow breathing): slow, soft
    // motions that look the same at this rate, where every tick redraws the whole window.
    static constexpr int ambientFrameRate = 15;

    // Opacities.
    static constexpr qreal backdropOpacity = 0.45;        // the shade behind modal sheets and alerts
    static constexpr qreal pressedShadeOpacity = 0.15;    // black over a gradient button held down
    static constexpr qreal highlightHoveredOpacity = 0.03; // white over a card or row under the pointer
    static constexpr qreal highlightPressedOpacity = 0.06; // white over a card or row held down
    static constexpr qreal accentGlowOpacity = 0.35;      // the green glow under an accent button

    // Sizes.
    static constexpr int navigationBarHeight = 52;
    static constexpr int focusRingWidth = 2; // the focus ring's stroke
    static constexpr int focusRingGap = 3;   // between a control's edge and its focus ring
    static constexpr int controlSize = 44;    // the smallest target a pointer or finger gets
    static constexpr int playButtonSize = 56;
    static constexpr int regularWidth = 700;  // from this window width on, screens use the regular layout
    static constexpr int sheetMaxWidth = 700; // a bottom sheet in a wide window
    static constexpr int contentMaxWidth = 760; // the parts and reversed screens in a wide window
    static constexpr int actionMaxWidth = 560;  // a screen's main button in a wide window
    static constexpr int screenTopInset = 56;   // a control in a bar-less screen's top corner, from the top
    static constexpr int actionBottomInset = 44; // a bar-less screen's main button, from the bottom

    // The welcome and onboarding screens: the app's mark and the pages' icon groups.
    static constexpr int welcomeMarkSize = 180;   // the mark with its halo
    static constexpr int welcomeTileSize = 100;   // the mark's tile
    static constexpr int welcomeSymbolSize = 48;  // the symbol on the tile
    static constexpr int welcomeActionGap = 52;   // between Get Started and "Also from us"
    static constexpr int onboardingIconGroupHeight = 220; // a page's rings, glow and tile
    static constexpr int onboardingHaloSize = 150; // the rings and the glow at rest
    static constexpr int onboardingTileSize = 104;
    static constexpr int onboardingSymbolSize = 46;
    static constexpr int onboardingTextGap = 36;  // between the icons and the title; beside the subtitle
    static constexpr int pageDotsBottomInset = 28; // the onboarding page dots, from the bottom

    // Makes the bundled fonts available under the face names. Call before the first window is shown;
    // calling again does nothing.
    static bool registerFonts();

    // A text font by face name ("ProximaNova-Regular", "ProximaNova-Semibold") and size in logical pixels.
    Q_INVOKABLE static QFont font(const QString &face, qreal size);
    Q_INVOKABLE static QFont regular(qreal size);
    Q_INVOKABLE static QFont semibold(qreal size);

    // The glyph of a symbol name in the icon font; empty (and logged) for an unknown name.
    Q_INVOKABLE static QString symbol(const QString &name);

    // `color` with its opacity multiplied by `opacity`, for the tints screens derive from theme colours.
    Q_INVOKABLE static QColor withOpacity(const QColor &color, qreal opacity);
    // A top-leading to bottom-trailing gradient of two colours a screen derives, such as a page's accent.
    Q_INVOKABLE static ThemeGradient diagonalGradient(const QColor &from, const QColor &to);
};
