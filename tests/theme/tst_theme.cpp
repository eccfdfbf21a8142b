#include "app/theme/SymbolTable.h"
#include "app/theme/Theme.h"
#include "app/theme/ThemeFonts.h"

#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <cmath>

using Direction = ThemeGradient::Direction;

// Every symbol name the screens and the desktop chrome draw. Kept here, apart from the table,
// so that a name dropped from the table or misspelt there shows up as a failure.
static const char *const kSymbolsInUse[] = {
    // target cards
    "phone.fill", "f.square.fill", "camera.fill", "camera.viewfinder", "paperplane.fill", "plus",
    // video selection
    "photo.on.rectangle", "chevron.right",
    // video parts and reversed video
    "play.fill", "square.and.arrow.up", "square.and.arrow.up.on.square", "film", "checkmark.circle.fill", "circle",
    // onboarding and welcome
    "square.split.2x1.fill", "square.grid.2x2.fill", "slider.horizontal.3", "arrow.right.circle.fill",
    "gearshape.fill",
    // settings
    "xmark.circle.fill", "envelope.fill", "lightbulb.fill", "star.fill", "square.and.arrow.up.fill", "doc.text.fill",
    "checkmark.seal.fill", "hand.raised.fill",
    // navigation bar, camera page, share sheet, alerts
    "chevron.left", "xmark", "checkmark", "record.circle", "stop.fill", "pause.fill", "video.fill", "backward.fill",
    "folder", "doc.on.doc", "arrow.up.forward.app", "square.and.arrow.down", "exclamationmark.triangle.fill",
};

class ThemeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void textIsReadableOnEverySurface_data();
    void textIsReadableOnEverySurface();
    void coloursArePlainSrgb();
    void translucentColoursAreWhiteNotGrey();
    void backdropIsBlackAtTheBackdropOpacity();
    void withOpacityMultipliesTheColoursOwnOpacity();

    void gradients_data();
    void gradients();

    void everyThemeNameTheViewsUseExists();
    void scalesGrowInTheirNamedOrder_data();
    void scalesGrowInTheirNamedOrder();
    void metricsFitTogether();

    void faceNamesResolveToBundledFaces_data();
    void faceNamesResolveToBundledFaces();
    void semiboldIsDrawnHeavierThanRegular();
    void unknownFaceFallsBackToRegular();
    void faceNamesWorkAsFamilyNames();
    void registerFontsIsIdempotent();

    void everySymbolInUseHasAGlyph_data();
    void everySymbolInUseHasAGlyph();
    void tableCodepointsMatchTheIconSetsOwnNames();
    void tableHasNoDuplicateNames();
    void unknownSymbolIsEmptyAndLogged();

private:
    QRawFont m_iconFont;
};

void ThemeTest::initTestCase()
{
    QVERIFY(Theme::registerFonts());
    QFile file(QStringLiteral(":/Partwise/resources/icons/MaterialIcons-Regular.ttf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_iconFont.loadFromData(file.readAll(), 24, QFont::PreferDefaultHinting);
    QVERIFY(m_iconFont.isValid());
}

static bool near(double actual, double expected)
{
    return qAbs(actual - expected) < 0.001;
}

// WCAG 2 relative luminance and contrast ratio, for colours that are opaque once blended.
static double luminance(const QColor &colour)
{
    auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

static double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// `colour` drawn over the opaque `under`, as the screen shows it.
static QColor over(const QColor &colour, const QColor &under)
{
    QImage canvas(1, 1, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(under);
    QPainter(&canvas).fillRect(canvas.rect(), colour);
    return canvas.pixelColor(0, 0);
}

// Every text colour on every surface text is drawn on: 4.5 : 1 for body text (WCAG AA), 3 : 1 for
// the accents, which the screens use for large or bold text and symbols, and for the focus ring
// (drawn a gap off its control, over the surface behind it).
void ThemeTest::textIsReadableOnEverySurface_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("surface");
    QTest::addColumn<double>("minimum");
    const QList<std::pair<const char *, QColor>> texts{
        {"textPrimary", Theme::textPrimary()},
        {"textSecondary", Theme::textSecondary()},
        {"accentGreen", Theme::accentGreen()},
        {"accentBlue", Theme::accentBlue()},
        {"accentGold", Theme::accentGold()},
        {"focusRing", Theme::focusRing()},
    };
    const QList<std::pair<const char *, QColor>> surfaces{
        {"surface", Theme::surface()},
        {"surfaceRaised", Theme::surfaceRaised()},
        {"background from", Theme::backgroundGradient().from()},
        {"background to", Theme::backgroundGradient().to()},
        // A row held down or a wheel's highlight: the hairline over a raised surface.
        {"hairline over surfaceRaised", over(Theme::hairline(), Theme::surfaceRaised())},
    };
    for (const auto &[textName, text] : texts) {
        const double minimum = QByteArray(textName).startsWith("text") ? 4.5 : 3.0;
        for (const auto &[surfaceName, surface] : surfaces)
            QTest::addRow("%s on %s", textName, surfaceName) << over(text, surface) << surface << minimum;
    }
}

void ThemeTest::textIsReadableOnEverySurface()
{
    QFETCH(QColor, text);
    QFETCH(QColor, surface);
    QFETCH(double, minimum);
    const double ratio = contrast(text, surface);
    QVERIFY2(ratio >= minimum, qPrintable(QStringLiteral("%1 : 1").arg(ratio, 0, 'f', 2)));
}

void ThemeTest::coloursArePlainSrgb()
{
    for (const QColor &colour : {Theme::surface(), Theme::surfaceRaised(), Theme::accentGreen(), Theme::accentBlue(),
                                 Theme::accentGold(), Theme::textPrimary(), Theme::textSecondary(), Theme::hairline(),
                                 Theme::backdrop(), Theme::videoControlFill(), Theme::videoControlOutline(),
                                 Theme::focusRing()}) {
        QVERIFY2(colour.isValid(), qPrintable(colour.name()));
        // Converting to RGB changes nothing: no colour space of its own for QML to miss.
        QVERIFY2(colour == colour.toRgb() || colour == colour.toExtendedRgb(), qPrintable(colour.name()));
    }
}

void ThemeTest::translucentColoursAreWhiteNotGrey()
{
    // Drawn over the navy surface they must take on its tint, as white at reduced opacity does.
    for (const QColor &colour : {Theme::textSecondary(), Theme::hairline()}) {
        QCOMPARE(colour.rgb() & 0xffffff, 0xffffffu);
        QVERIFY(colour.alpha() < 255);
    }
    QImage canvas(1, 1, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Theme::surface());
    QPainter(&canvas).fillRect(canvas.rect(), Theme::hairline());
    const QColor blended = canvas.pixelColor(0, 0);
    QVERIFY2(blended.blue() > blended.red(), "the navy shows through the hairline");
}

void ThemeTest::backdropIsBlackAtTheBackdropOpacity()
{
    const QColor backdrop = Theme::backdrop();
    QCOMPARE(backdrop.rgb() & 0xffffff, 0u);
    QVERIFY(qAbs(backdrop.alphaF() - Theme::backdropOpacity) < 0.001);
    // It dims the screen behind a sheet but leaves it recognisable.
    QVERIFY(Theme::backdropOpacity > 0.2 && Theme::backdropOpacity < 0.8);
}

void ThemeTest::withOpacityMultipliesTheColoursOwnOpacity()
{
    QVERIFY(near(Theme::withOpacity(Theme::accentGreen(), 0.14).alphaF(), 0.14));
    QVERIFY(near(Theme::withOpacity(Theme::textSecondary(), 0.5).alphaF(), 0.29));
    QCOMPARE(Theme::withOpacity(Theme::accentGreen(), 0.5).rgb() & 0xffffff, Theme::accentGreen().rgb() & 0xffffff);
}

void ThemeTest::gradients_data()
{
    QTest::addColumn<ThemeGradient>("gradient");
    QTest::addColumn<QColor>("from");
    QTest::addColumn<QColor>("to");
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");

    QTest::newRow("backgroundGradient") << Theme::backgroundGradient() << Theme::backgroundGradient().from()
                                        << Theme::backgroundGradient().to() << Direction::Diagonal << QPointF(0, 0)
                                        << QPointF(1, 1);
    QTest::newRow("accentGradient") << Theme::accentGradient() << Theme::accentGreen() << Theme::accentBlue()
                                    << Direction::Horizontal << QPointF(0, 0) << QPointF(1, 0);
    QTest::newRow("accentGradientDiagonal") << Theme::accentGradientDiagonal() << Theme::accentGreen()
                                            << Theme::accentBlue() << Direction::Diagonal << QPointF(0, 0)
                                            << QPointF(1, 1);
}

void ThemeTest::gradients()
{
    QFETCH(ThemeGradient, gradient);
    QFETCH(QColor, from);
    QFETCH(QColor, to);
    QFETCH(Direction, direction);
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);
    QCOMPARE(gradient.from(), from);
    QCOMPARE(gradient.to(), to);
    QCOMPARE(gradient.direction(), direction);
    QCOMPARE(gradient.start(), start);
    QCOMPARE(gradient.end(), end);
    if (QTest::currentDataTag() == QByteArrayView("backgroundGradient")) {
        // Cards and sheets stand out from the background they lie on.
        for (const QColor &stop : {gradient.from(), gradient.to()})
            QVERIFY(luminance(stop) < luminance(Theme::surface()));
    }
}

// Every `Theme.name` in the app's QML names a property or a function of the Theme: a name
// misspelt, or dropped from the Theme, shows up here rather than as an undefined value at run time.
void ThemeTest::everyThemeNameTheViewsUseExists()
{
    const QMetaObject &meta = Theme::staticMetaObject;
    static const QRegularExpression use(QStringLiteral("\\bTheme\\.([A-Za-z_][A-Za-z0-9_]*)"));
    int files = 0;
    QSet<QString> names;
    for (QDirIterator it(QStringLiteral(":/Partwise"), {QStringLiteral("*.qml")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        QFile file(it.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        ++files;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = use.globalMatch(text); match.hasNext();) {
            const QString name = match.next().captured(1);
            names.insert(name);
            bool found = meta.indexOfProperty(name.toLatin1()) >= 0;
            for (int i = meta.methodOffset(); !found && i < meta.methodCount(); ++i)
                found = meta.method(i).name() == name.toLatin1();
            QVERIFY2(found, qPrintable(QStringLiteral("Theme.%1 in %2").arg(name, file.fileName())));
        }
    }
    QVERIFY2(files > 30, qPrintable(QString::number(files))); // the views were found at all
    QVERIFY(names.contains(QStringLiteral("spacingXXL")));
    QVERIFY(names.contains(QStringLiteral("backdrop")));
}

// The metrics of one kind, in the order the Theme declares them (smallest to largest name).
static QList<std::pair<QByteArray, double>> scale(const char *prefix)
{
    QList<std::pair<QByteArray, double>> values;
    const QMetaObject &meta = Theme::staticMetaObject;
    Theme theme;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        if (QByteArray(property.name()).startsWith(prefix) && property.metaType().id() != QMetaType::QColor)
            values.append({property.name(), property.read(&theme).toDouble()});
    }
    return values;
}

void ThemeTest::scalesGrowInTheirNamedOrder_data()
{
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<int>("step"); // every value a multiple of it
    QTest::newRow("spacing") << QByteArray("spacing") << 2;
    QTest::newRow("radius") << QByteArray("radius") << 2;
    QTest::newRow("type") << QByteArray("type") << 1;
    QTest::newRow("duration") << QByteArray("duration") << 10;
}

void ThemeTest::scalesGrowInTheirNamedOrder()
{
    QFETCH(QByteArray, prefix);
    QFETCH(int, step);
    const auto values = scale(prefix.constData());
    QVERIFY(values.size() >= 4);
    for (qsizetype i = 0; i < values.size(); ++i) {
        const auto &[name, value] = values.at(i);
        QVERIFY2(value > 0 && std::fmod(value, step) == 0, name.constData());
        if (i > 0)
            QVERIFY2(value > values.at(i - 1).second, name.constData());
    }
}

void ThemeTest::metricsFitTogether()
{
    // A sheet leaves faster than it came, and both are quicker than a cross-fade of screens.
    QVERIFY(Theme::durationSheetExit < Theme::durationSheetEnter);
    QVERIFY(Theme::durationSheetEnter < Theme::durationStandard);
    // The loops breathe slower than anything a tap starts.
    QVERIFY(Theme::durationPulse > Theme::durationEntrance);
    // Targets a finger can hit, and a bar that holds them.
    QVERIFY(Theme::controlSize >= 44);
    QVERIFY(Theme::playButtonSize >= Theme::controlSize);
    QVERIFY(Theme::navigationBarHeight >= Theme::controlSize);
    // The regular layout is no narrower than what it lays out.
    QVERIFY(Theme::actionMaxWidth + 2 * Theme::spacingXXL <= Theme::regularWidth);
    QVERIFY(Theme::sheetMaxWidth <= Theme::contentMaxWidth);
    QVERIFY(Theme::regularWidth <= Theme::contentMaxWidth);
    // A card's corners are rounder than a row's inside it, and the main button's rounder still.
    QVERIFY(Theme::radiusM < Theme::radiusL && Theme::radiusL < Theme::radiusXL);
    // Shades read as shades: a pressed button darkens less than the backdrop dims a screen.
    QVERIFY(Theme::pressedShadeOpacity < Theme::backdropOpacity);
    QVERIFY(Theme::highlightHoveredOpacity < Theme::highlightPressedOpacity);
    // The text sizes the type scale names are the sizes the fonts come out at.
    for (const auto &[name, size] : scale("type"))
        QCOMPARE(QFontInfo(Theme::regular(size)).pixelSize(), int(size));
}

void ThemeTest::faceNamesResolveToBundledFaces_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("weight");
    QTest::addColumn<QString>("style");

    QTest::newRow("ProximaNova-Regular") << Theme::font("ProximaNova-Regular", 15) << int(QFont::Normal) << "Regular";
    QTest::newRow("ProximaNova-Semibold") << Theme::font("ProximaNova-Semibold", 15) << int(QFont::DemiBold)
                                          << "SemiBold";
    QTest::newRow("regular()") << Theme::regular(15) << int(QFont::Normal) << "Regular";
    QTest::newRow("semibold()") << Theme::semibold(15) << int(QFont::DemiBold) << "SemiBold";
}

void ThemeTest::faceNamesResolveToBundledFaces()
{
    QFETCH(QFont, font);
    QFETCH(int, weight);
    QFETCH(QString, style);
    const QFontInfo info(font);
    QCOMPARE(info.family(), fonts::textFamily());
    QCOMPARE(info.weight(), weight);
    QCOMPARE(info.styleName(), style);
    QCOMPARE(info.pixelSize(), 15);
    QVERIFY(QFontDatabase::families().contains(fonts::textFamily()));
}

void ThemeTest::semiboldIsDrawnHeavierThanRegular()
{
    const QString sample = QStringLiteral("Partwise 001");
    const qreal regular = QFontMetricsF(Theme::regular(30)).horizontalAdvance(sample);
    const qreal semibold = QFontMetricsF(Theme::semibold(30)).horizontalAdvance(sample);
    QVERIFY2(semibold > regular * 1.01, qPrintable(QStringLiteral("%1 vs %2").arg(semibold).arg(regular)));
}

void ThemeTest::unknownFaceFallsBackToRegular()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unknown font face.*ProximaNova-Bold"));
    const QFont font = Theme::font("ProximaNova-Bold", 12);
    QCOMPARE(font, Theme::regular(12));
}

void ThemeTest::faceNamesWorkAsFamilyNames()
{
    QFont byName(QString::fromLatin1(fonts::semiboldFace));
    byName.setWeight(QFont::DemiBold);
    QCOMPARE(QFontInfo(byName).family(), fonts::textFamily());
    QCOMPARE(QFontInfo(QFont(QString::fromLatin1(fonts::regularFace))).family(), fonts::textFamily());
}

void ThemeTest::registerFontsIsIdempotent()
{
    const QStringList before = QFontDatabase::families();
    QVERIFY(Theme::registerFonts());
    QVERIFY(Theme::registerFonts());
    QCOMPARE(QFontDatabase::families(), before);
}

void ThemeTest::everySymbolInUseHasAGlyph_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : kSymbolsInUse)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void ThemeTest::everySymbolInUseHasAGlyph()
{
    QFETCH(QString, name);
    const QString glyph = Theme::symbol(name);
    QCOMPARE(glyph.size(), 1);
    QVERIFY2(glyph.at(0).unicode() >= 0xe000 && glyph.at(0).unicode() <= 0xf8ff, "a private-use codepoint");
    QVERIFY2(m_iconFont.supportsCharacter(glyph.at(0)), "the bundled icon font draws it");
    QVERIFY(QFontMetricsF(fonts::iconFont(24)).inFont(glyph.at(0)));
}

// The table carries each icon's Material name next to its codepoint; the icon set's own name map
// (installed with the font's Debian package) must agree, so a mistyped codepoint can't draw a wrong icon.
void ThemeTest::tableCodepointsMatchTheIconSetsOwnNames()
{
    QFile map(QStringLiteral("/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss"));
    if (!map.open(QIODevice::ReadOnly))
        QSKIP("the icon set's name map is not installed");
    QHash<QString, uint> codepoints;
    static const QRegularExpression entry(QStringLiteral("\"([a-z0-9_]+)\": ([0-9a-f]+),"));
    for (auto it = entry.globalMatch(QString::fromUtf8(map.readAll())); it.hasNext();) {
        const auto match = it.next();
        codepoints.insert(match.captured(1), match.captured(2).toUInt(nullptr, 16));
    }
    QVERIFY(codepoints.size() > 1000);
    for (const symbols::SymbolEntry &symbol : symbols::table()) {
        const QString material = QString::fromLatin1(symbol.materialName);
        QVERIFY2(codepoints.contains(material), symbol.materialName);
        QCOMPARE(uint(symbol.codepoint), codepoints.value(material));
    }
}

void ThemeTest::tableHasNoDuplicateNames()
{
    QSet<QString> names;
    for (const symbols::SymbolEntry &symbol : symbols::table()) {
        const QString name = QString::fromLatin1(symbol.name);
        QVERIFY2(!names.contains(name), symbol.name);
        names.insert(name);
    }
}

void ThemeTest::unknownSymbolIsEmptyAndLogged()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unknown symbol.*heart.fill"));
    QVERIFY(Theme::symbol(QStringLiteral("heart.fill")).isEmpty());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unknown symbol"));
    QVERIFY(Theme::symbol(QString()).isEmpty());
}

QTEST_MAIN(ThemeTest)
#include "tst_theme.moc"
