#pragma once

#include <QObject>
#include <QVariantList>

#include <cstddef>

// The four destinations; a namespace so that QML can name them (RouteKind.SelectVideo).
namespace RouteKind {
Q_NAMESPACE
enum Kind { ChoosePlatform, SelectVideo, VideoParts, ReversedVideo };
Q_ENUM_NS(Kind)
} // namespace RouteKind

// One destination of the navigation stack, with the values its screen is built with.
class Route
{
    Q_GADGET
    Q_PROPERTY(RouteKind::Kind kind READ kind CONSTANT)
    Q_PROPERTY(int platform READ platform CONSTANT)
    Q_PROPERTY(double cutPartSeconds READ cutPartSeconds CONSTANT)
    Q_PROPERTY(qint64 partCount READ partCount CONSTANT)
    Q_PROPERTY(int quality READ quality CONSTANT)
    Q_PROPERTY(QVariantList videos READ videos CONSTANT)

public:
    using Kind = RouteKind::Kind;

    Route() = default;

    static Route choosePlatform() { return Route(RouteKind::ChoosePlatform); }
    // platform is the raw value of the split platform (0...5).
    static Route selectVideo(int platform, double cutPartSeconds);
    // quality is the raw position of the export quality (original, fullHD, hd, compact).
    // videos: for a split of several, each video in order (see VideoPartsViewModel::setVideos());
    // empty for one.
    static Route videoParts(qint64 partCount, int quality, const QVariantList &videos = {});
    static Route reversedVideo() { return Route(RouteKind::ReversedVideo); }

    Kind kind() const { return m_kind; }
    int platform() const { return m_platform; }
    double cutPartSeconds() const { return m_cutPartSeconds; }
    qint64 partCount() const { return m_partCount; }
    int quality() const { return m_quality; }
    QVariantList videos() const { return m_videos; }

    // Same case and equal values; values a case does not carry are always zero.
    bool operator==(const Route &other) const;

private:
    explicit Route(Kind kind) : m_kind(kind) {}

    Kind m_kind = RouteKind::ChoosePlatform;
    int m_platform = 0;
    double m_cutPartSeconds = 0.0;
    qint64 m_partCount = 0;
    int m_quality = 0;
    QVariantList m_videos;
};

size_t qHash(const Route &route, size_t seed = 0);

template<>
struct std::hash<Route>
{
    size_t operator()(const Route &route) const { return qHash(route); }
};
