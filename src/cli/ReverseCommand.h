#pragma once

#include <QStringList>

// partwise-cli reverse INPUT --output FILE.m4v
int runReverseCommand(const QStringList &arguments);
