#pragma once

#include <QStringList>

// partwise-cli thumbnail INPUT [--at SECONDS] [--max WxH] --output FILE.png
int runThumbnailCommand(const QStringList &arguments);
