/*
 * Derives the offered share activities from the items and exclusions, runs a chosen one through
 * the environment and sends each ending through conclude(). perform() tests the choice against the
 * same offered() list that activities() shows. m_isBusy bars a second run while one is pending,
 * and m_hasConcluded lets out the first outcome after begin(), so begin() must precede each later
 * opening.
 */
#include "screens/share_sheet/ShareSheetController.h"

#include "app/state/AppEnvironment.h"
#include "base/MainThread.h"

#include <QMetaEnum>
#include <QStandardPaths>

void ShareSheetController::setEnvironment(AppEnvironment *environment)
{
    if (m_environment == environment)
        return;
    m_environment = environment;
    emit environmentChanged();
}

void ShareSheetController::setItems(const QVariantList &items)
{
    if (items == m_items)
        return;
    m_items = items;
    emit itemsChanged();
    // The activity list is computed from the items on each read, so its bindings need their own
    // signal here.
    emit activitiesChanged();
}

void ShareSheetController::setExcludedActivityTypes(const QList<int> &excluded)
{
    if (excluded == m_excluded)
        return;
    m_excluded = excluded;
    emit excludedActivityTypesChanged();
    emit activitiesChanged();
}

QUrl ShareSheetController::startFolder()
{
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::HomeLocation));
}

QList<ShareSheet::Activity> ShareSheetController::offered() const
{
    QList<ShareSheet::Activity> excluded;
    for (int raw : m_excluded)
        excluded.append(ShareSheet::Activity(raw));
    return ShareSheet::activities(m_items, excluded);
}

QString ShareSheetController::title(ShareSheet::Activity activity)
{
    switch (activity) {
    case ShareSheet::Activity::saveToFolder: return tr("Save to Folder…");
    case ShareSheet::Activity::copy: return tr("Copy");
    case ShareSheet::Activity::open: return tr("Open");
    case ShareSheet::Activity::showInFolder: return tr("Show in Folder");
    case ShareSheet::Activity::saveToVideos: return tr("Save to Videos");
    }
    // Reached for a value that matches no enumerator. With no default case, compilers can warn
    // when a new activity lacks a title.
    return {};
}

QVariantList ShareSheetController::activities() const
{
    // Built once and kept, unlike the titles, which are translated on each call.
    static const QHash<ShareSheet::Activity, QString> symbols{
        {ShareSheet::Activity::saveToFolder, QStringLiteral("folder")},
        {ShareSheet::Activity::copy, QStringLiteral("doc.on.doc")},
        {ShareSheet::Activity::open, QStringLiteral("arrow.up.forward.app")},
        {ShareSheet::Activity::showInFolder, QStringLiteral("folder")},
        {ShareSheet::Activity::saveToVideos, QStringLiteral("square.and.arrow.down")},
    };
    const QMetaEnum names = QMetaEnum::fromType<ShareSheet::Activity>();
    QVariantList list;
    for (ShareSheet::Activity activity : offered()) {
        // The identifier is built from the enumerator's own name, so copy becomes
        // "shareActivity_copy" and renaming an enumerator changes it.
        list.append(QVariantMap{
            {QStringLiteral("activity"), int(activity)},
            {QStringLiteral("title"), title(activity)},
            {QStringLiteral("symbolName"), symbols.value(activity)},
            {QStringLiteral("identifier"), QStringLiteral("shareActivity_") + QLatin1String(names.valueToKey(int(activity)))},
            {QStringLiteral("needsFolder"), activity == ShareSheet::Activity::saveToFolder},
        });
    }
    return list;
}

void ShareSheetController::perform(int activity, const QUrl &folder)
{
    const auto chosen = ShareSheet::Activity(activity);
    // The raw number comes from QML and may be excluded or unknown. A call turned away here emits
    // neither concluded nor finished.
    if (m_isBusy || !m_environment || !offered().contains(chosen))
        return;
    // Set before the call, so a completion that arrives during it still leaves the flag cleared.
    setBusy(true);
    m_environment->shareSheet().perform(chosen, m_items, folder, base::guarded(this, [this](const ShareSheet::Outcome &outcome) {
        setBusy(false);
        if (outcome.ok())
            conclude(true, {}, outcome.value());
        else
            conclude(false, outcome.error().description, {});
        // Comes after conclude(): the sheet closes on this signal and calls end(), whose cancel is
        // then dropped because the outcome is already out.
        emit finished(outcome.ok());
    }));
}

void ShareSheetController::begin()
{
    m_hasConcluded = false;
}

void ShareSheetController::end()
{
    conclude(false, {}, {});
}

void ShareSheetController::conclude(bool completed, const QString &failure, const QUrl &folder)
{
    if (m_hasConcluded)
        return;
    // Set before the signal, so a slot that calls end() in response cannot cause a second outcome.
    m_hasConcluded = true;
    emit concluded(completed, failure, folder);
}

void ShareSheetController::setBusy(bool busy)
{
    if (busy == m_isBusy)
        return;
    m_isBusy = busy;
    emit isBusyChanged();
}
