#pragma once

// The progress of long work on the app's entry in the taskbar or dock, for a user who looks
// elsewhere while it runs.
class LauncherProgress
{
public:
    virtual ~LauncherProgress() = default;
    // 0...1 of the work, shown until hide().
    virtual void show(double fraction) = 0;
    virtual void hide() = 0;
};
