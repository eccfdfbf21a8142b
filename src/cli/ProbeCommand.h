#pragma once

#include <QStringList>

// partwise-cli probe INPUT [--seconds S] [--json]
int runProbeCommand(const QStringList &arguments);
