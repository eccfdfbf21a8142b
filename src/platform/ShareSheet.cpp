/*
 * Decides what can be done with shared items from their types: files get the full list, links can
 * be copied or opened, and anything else can only be copied.
 */
#include "platform/ShareSheet.h"

#include "platform/LinkUrl.h"

#include <algorithm>

QUrl ShareSheet::itemUrl(const QVariant &item)
{
    if (item.typeId() == QMetaType::QUrl)
        return item.toUrl();
    if (item.typeId() == QMetaType::QString)
        return linkUrl(item.toString());
    return {};
}

bool ShareSheet::isFileItem(const QVariant &item)
{
    return item.typeId() == QMetaType::QUrl && item.toUrl().isLocalFile();
}

QList<ShareSheet::Activity> ShareSheet::activities(const QVariantList &items, const QList<Activity> &excluded)
{
    // all_of holds for an empty list, which would otherwise be offered the file activities.
    if (items.isEmpty())
        return {};
    const bool allFiles = std::all_of(items.begin(), items.end(), &ShareSheet::isFileItem);
    const bool allUrls = std::all_of(items.begin(), items.end(), [](const QVariant &item) { return itemUrl(item).isValid(); });

    QList<Activity> offered;
    // Tested first because file URLs are valid URLs too. One text item among files leaves copy
    // alone.
    if (allFiles)
        offered = {Activity::saveToFolder, Activity::copy, Activity::open, Activity::showInFolder, Activity::saveToVideos};
    else if (allUrls)
        offered = {Activity::copy, Activity::open};
    else
        offered = {Activity::copy};
    offered.removeIf([&excluded](Activity activity) { return excluded.contains(activity); });
    return offered;
}
