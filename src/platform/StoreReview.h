#pragma once

// Asks the store to show its rating prompt; the store decides whether it appears.
class StoreReview
{
public:
    virtual ~StoreReview() = default;
    virtual void requestReview() = 0;
};
