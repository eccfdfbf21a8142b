#pragma once

#include "platform/ShareSheet.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>

class AppEnvironment;
Q_MOC_INCLUDE("app/state/AppEnvironment.h")

// The share sheet for QML: the activities offered for the presenting screen's items, and the
// one outcome of each opening. Configured when the sheet opens (then `begin`); an activity's end
// comes as `finished`, upon which the sheet closes; the sheet's closing calls `end`. `concluded`
// carries the opening's one outcome: the activity's (with the failure's text, and the folder the
// files went to), or a cancel when the sheet closed without one.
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
    // Where the folder chooser of Save to Folder opens: the user's home, not wherever the app was started.
    Q_PROPERTY(QUrl startFolder READ startFolder CONSTANT)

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
    static QUrl startFolder();

    static QString title(ShareSheet::Activity activity);

    // Runs an offered activity; `finished` follows with its outcome. folder is for Save to Folder.
    Q_INVOKABLE void perform(int activity, const QUrl &folder = {});
    // The sheet opens: a new opening, with no outcome yet.
    Q_INVOKABLE void begin();
    // The sheet closes: an opening that no activity concluded concludes as cancelled.
    Q_INVOKABLE void end();

signals:
    void environmentChanged();
    void itemsChanged();
    void excludedActivityTypesChanged();
    void activitiesChanged();
    void isBusyChanged();
    void finished(bool completed);
    // Once per opening, before the activity's `finished` or at `end`. A failed activity says what
    // went wrong in `failure`; a cancel has none.
    void concluded(bool completed, const QString &failure, const QUrl &folder);

private:
    QList<ShareSheet::Activity> offered() const;
    void setBusy(bool busy);
    void conclude(bool completed, const QString &failure, const QUrl &folder);

    QPointer<AppEnvironment> m_environment;
    QVariantList m_items;
    QList<int> m_excluded;
    bool m_isBusy = false;
    bool m_hasConcluded = false;
};
