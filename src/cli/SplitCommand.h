#pragma once

#include <QStringList>

// partwise-cli split INPUT [--platform NAME] [--seconds S] [--quality Q] [--output DIR] [--force] [--json]
int runSplitCommand(const QStringList &arguments);
