#pragma once

#include <QStringList>

// partwise-cli save FILE... [--library DIR] [--json]
int runSaveCommand(const QStringList &arguments);
