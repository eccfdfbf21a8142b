#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>

// A two-stop linear gradient of the theme. Its endpoints are unit points of the filled rectangle
// ((0, 0) top-leading, (1, 1) bottom-trailing), so a diagonal runs corner to corner in any aspect ratio.
class ThemeGradient
{
    Q_GADGET
    Q_PROPERTY(QColor from READ from CONSTANT)
    Q_PROPERTY(QColor to READ to CONSTANT)
    Q_PROPERTY(Direction direction READ direction CONSTANT)
    Q_PROPERTY(QPointF start READ start CONSTANT)
    Q_PROPERTY(QPointF end READ end CONSTANT)

public:
    enum class Direction {
        Horizontal, // leading edge to trailing edge
        Vertical,   // top edge to bottom edge
        Diagonal,   // top-leading corner to bottom-trailing corner
    };
    Q_ENUM(Direction)

    ThemeGradient() = default;
    ThemeGradient(const QColor &from, const QColor &to, Direction direction)
        : m_from(from), m_to(to), m_direction(direction) {}

    QColor from() const { return m_from; }
    QColor to() const { return m_to; }
    Direction direction() const { return m_direction; }

    QPointF start() const { return {0.0, 0.0}; }
    QPointF end() const
    {
        switch (m_direction) {
        case Direction::Horizontal: return {1.0, 0.0};
        case Direction::Vertical: return {0.0, 1.0};
        case Direction::Diagonal: break;
        }
        return {1.0, 1.0};
    }

    friend bool operator==(const ThemeGradient &a, const ThemeGradient &b)
    {
        return a.m_from == b.m_from && a.m_to == b.m_to && a.m_direction == b.m_direction;
    }

private:
    QColor m_from;
    QColor m_to;
    Direction m_direction = Direction::Vertical;
};
