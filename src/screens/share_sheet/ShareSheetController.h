#pragma once

#include "platform/ShareSheet.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>

class AppEnvironment;
Q_MOC_INCLUDE("app/state/AppEnvironment.h")

// The share sheet for QML: the activities offered for the presenting screen's items, and the
// one completion (completed or cancelled) that ends the interaction. Configured when the sheet
// opens; the presenting screen closes the sheet itself when `finished` arrives.
class ShareSheetController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AppEnvironment *environment READ environment WRITE setEnvironment NOTIFY environmentChanged)
    Q_PROPERTY(QVariantList items READ items WRITE setItems NOTIFY itemsChanged)
    // Raw values of ShareSheet::Activity that must not be offered.
    Q_PROPERTY(QList<int> excludedActivityTypes READ excludedActivityTypes WRITE setExcludedActivityTypes
                   NOTIFY excludedActivityTypesChanged)
    // { activity (raw), title, symbolName, identifier, needsFolder } in display order.
    Q_PROPERTY(QVariantList activities READ activities NOTIFY activitiesChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged)

public:
    using QObject::QObject;

    AppEnvironment *environment() const { return m_environment; }
    void setEnvironment(AppEnvironment *environment);
    QVariantList items() const { return m_items; }
    void setItems(const QVariantList &items);
    QList<int> excludedActivityTypes() const { return m_excluded; }
    void setExcludedActivityTypes(const QList<int> &excluded);
    QVariantList activities() const;
    bool isBusy() const { return m_isBusy; }

    static QString title(ShareSheet::Activity activity);

    // Runs an offered activity; `finished` follows with its outcome. folder is for Save to Folder.
    Q_INVOKABLE void perform(int activity, const QUrl &folder = {});

signals:
    void environmentChanged();
    void itemsChanged();
    void excludedActivityTypesChanged();
    void activitiesChanged();
    void isBusyChanged();
    void finished(bool completed);

private:
    QList<ShareSheet::Activity> offered() const;
    void setBusy(bool busy);

    QPointer<AppEnvironment> m_environment;
    QVariantList m_items;
    QList<int> m_excluded;
    bool m_isBusy = false;
};
