#pragma once

#include "base/Result.h"

#include <QList>
#include <QObject>
#include <QUrl>
#include <QVariantList>

#include <functional>

// The share sheet: a list of items (file URLs, web links, text) and the activities that can be
// run on them. The sheet itself keeps no state; the presenting screen decides what to share.
class ShareSheet
{
    Q_GADGET
public:
    enum class Activity {
        saveToFolder, // copies the files into a folder the user picks
        copy,         // files to the clipboard as a URI list, links and text as text
        open,         // each item in its default application
        showInFolder, // the files' folder in the file manager
        saveToVideos, // the user's videos folder (the save-to-camera-roll activity)
    };
    Q_ENUM(Activity)

    // What an activity did: the folder the files now are in, when the activity put them somewhere
    // of its choosing (empty otherwise), or the error whose text tells the user what went wrong
    // (and, when it stopped midway, what was done before).
    using Outcome = base::Result<QUrl>;
    using Completion = std::function<void(const Outcome &outcome)>;

    virtual ~ShareSheet() = default;

    // Activities that fit the items, in display order, without the excluded ones.
    static QList<Activity> activities(const QVariantList &items, const QList<Activity> &excluded);

    // Runs one activity and reports what really happened, later, on the main thread; never waits
    // for a file copy or another process on the calling thread. destinationFolder is used by
    // saveToFolder only.
    virtual void perform(Activity activity, const QVariantList &items, const QUrl &destinationFolder,
                         Completion completion) = 0;

    // The item as a URL: a QUrl, or text that forms an absolute URL; invalid otherwise.
    static QUrl itemUrl(const QVariant &item);
    static bool isFileItem(const QVariant &item);
};
