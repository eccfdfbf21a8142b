#pragma once

#include "platform/AppLifecycle.h"

// A command-line run is always in front: an interrupted part is retried at once.
class CommandLineLifecycle : public AppLifecycle
{
public:
    using AppLifecycle::AppLifecycle;
    bool isActive() const override { return true; }
};
