#include "app/theme/SymbolTable.h"
#include "app/theme/Theme.h"
#include "app/theme/ThemeFonts.h"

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

    void colours_data();
    void colours();
    void translucentColoursAreWhiteNotGrey();
    void withOpacityMultipliesTheColoursOwnOpacity();

    void gradients_data();
    void gradients();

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

// Colours on the 0-to-1 scale.
void ThemeTest::colours_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<double>("red");
    QTest::addColumn<double>("green");
    QTest::addColumn<double>("blue");
    QTest::addColumn<double>("opacity");

    QTest::newRow("surface") << Theme::surface() << 0.051 << 0.071 << 0.137 << 1.0;
    QTest::newRow("surfaceRaised") << Theme::surfaceRaised() << 0.078 << 0.106 << 0.196 << 1.0;
    QTest::newRow("accentGreen") << Theme::accentGreen() << 0.0 << 0.851 << 0.494 << 1.0;
    QTest::newRow("accentBlue") << Theme::accentBlue() << 0.0 << 0.706 << 0.847 << 1.0;
    QTest::newRow("accentGold") << Theme::accentGold() << 1.0 << 0.718 << 0.278 << 1.0;
    QTest::newRow("textPrimary") << Theme::textPrimary() << 1.0 << 1.0 << 1.0 << 1.0;
    QTest::newRow("textSecondary") << Theme::textSecondary() << 1.0 << 1.0 << 1.0 << 0.58;
    QTest::newRow("hairline") << Theme::hairline() << 1.0 << 1.0 << 1.0 << 0.10;
}

static bool near(double actual, double expected)
{
    return qAbs(actual - expected) < 0.001;
}

void ThemeTest::colours()
{
    QFETCH(QColor, colour);
    QFETCH(double, red);
    QFETCH(double, green);
    QFETCH(double, blue);
    QFETCH(double, opacity);
    // Plain sRGB: converting to RGB changes nothing.
    QVERIFY2(colour == colour.toRgb() || colour == colour.toExtendedRgb(), "sRGB colour");
    QVERIFY2(near(colour.redF(), red), qPrintable(QString::number(colour.redF())));
    QVERIFY2(near(colour.greenF(), green), qPrintable(QString::number(colour.greenF())));
    QVERIFY2(near(colour.blueF(), blue), qPrintable(QString::number(colour.blueF())));
    QVERIFY2(near(colour.alphaF(), opacity), qPrintable(QString::number(colour.alphaF())));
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

    QTest::newRow("backgroundGradient")
        << Theme::backgroundGradient() << QColor::fromRgbF(0.012f, 0.016f, 0.043f)
        << QColor::fromRgbF(0.027f, 0.039f, 0.082f) << Direction::Diagonal << QPointF(0, 0) << QPointF(1, 1);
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
