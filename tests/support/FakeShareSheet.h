/*
 * Plays the share sheet for a test: perform() logs the activity with its items and folder, and
 * finish() later delivers the outcome once.
 */
#pragma once

#include "platform/ShareSheet.h"

#include <QList>

// Records every activity and holds its completion until the test answers.
class FakeShareSheet : public ShareSheet
{
public:
    struct Performed
    {
        Activity activity;
        QVariantList items;
        QUrl destinationFolder;
    };
    QList<Performed> performed;
    Completion pendingCompletion;

    void perform(Activity activity, const QVariantList &items, const QUrl &destinationFolder,
                 Completion completion) override
    {
        performed.append({activity, items, destinationFolder});
        pendingCompletion = std::move(completion);
    }
    void finish(bool completed, const QString &failure = {}, const QUrl &folder = {})
    {
        // Success carries the folder, empty by default; otherwise the failure text goes into an
        // Unknown error. With nothing pending, the call does nothing.
        if (auto completion = std::exchange(pendingCompletion, nullptr))
            completion(completed ? Outcome(folder) : Outcome(base::Error{base::Error::Unknown, failure}));
    }
};
