#pragma once

#include <QString>

#include <functional>

// Keeps work alive while the app is not in front.
class BackgroundTasks
{
public:
    using Identifier = int;
    static constexpr Identifier invalid = 0;

    virtual ~BackgroundTasks() = default;
    virtual Identifier begin(const QString &name, std::function<void()> expirationHandler) = 0;
    virtual void end(Identifier identifier) = 0;
};
