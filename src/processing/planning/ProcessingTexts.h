#pragma once

#include "processing/planning/ExportQuality.h"
#include "processing/planning/SplitPlatform.h"

#include <QObject>
#include <QtQmlIntegration>

// The processing texts for QML: target titles and symbols, quality titles, durations and sizes.
class ProcessingTexts : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE QString platformTitle(SplitPlatforms::SplitPlatform platform) const;
    Q_INVOKABLE QString platformSymbol(SplitPlatforms::SplitPlatform platform) const;
    Q_INVOKABLE QString qualityTitle(ExportQualities::ExportQuality quality) const;
    // full: "1 minute, 30 seconds"; otherwise "1m 30s".
    Q_INVOKABLE QString durationText(double seconds, bool full = false) const;
    Q_INVOKABLE QString fileSizeText(qint64 bytes) const;
    Q_INVOKABLE QString percentText(double fraction) const;
};
