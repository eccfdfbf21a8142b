#pragma once

#include "ThemeGradient.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>

// The shared look of every screen: colours, gradients, the two text faces and the symbol icons.
// All values are constants. C++ reads them through the static functions, QML through the singleton:
//   color: Theme.textSecondary
//   font: Theme.font("ProximaNova-Semibold", 17)      // or Theme.semibold(17)
//   GradientFill { gradient: Theme.accentGradient }
//   SymbolIcon { name: "phone.fill"; size: 22 }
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
