#pragma once

// Keeps the screen from dimming or locking while the app runs.
class IdleInhibitor
{
public:
    virtual ~IdleInhibitor() = default;
    virtual void setIdleTimerDisabled(bool disabled) = 0;
    virtual bool isIdleTimerDisabled() const = 0;
};
