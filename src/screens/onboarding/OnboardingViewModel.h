#pragma once

#include "screens/onboarding/OnboardingPage.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>

class AppEnvironment;
Q_MOC_INCLUDE("app/state/AppEnvironment.h")

// The first-run pages: which one is in front, Next / Get Started, Skip, and the tracking question
// asked once on the first arrival at the third page. Finishing is reported through `finishRequested`;
// the onboarding itself stores nothing.
class OnboardingViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AppEnvironment *environment READ environment WRITE setEnvironment NOTIFY environmentChanged)
    // The page in front; swiping writes it, the pager follows it.
    Q_PROPERTY(int selection READ selection WRITE setSelection NOTIFY selectionChanged)
    Q_PROPERTY(bool hasRequestedATT READ hasRequestedATT NOTIFY hasRequestedATTChanged)
    // { id, symbol, accent, title, subtitle } per page, in order.
    Q_PROPERTY(QVariantList pages READ pages CONSTANT)
    Q_PROPERTY(int pageCount READ pageCount CONSTANT)
    Q_PROPERTY(bool isLastPage READ isLastPage NOTIFY selectionChanged)
    // The accent of the page in front: active dot and background glow.
    Q_PROPERTY(QColor accent READ accent NOTIFY selectionChanged)

public:
    // The page whose first arrival asks the tracking question.
    static constexpr int trackingPageIndex = 2;

    explicit OnboardingViewModel(QObject *parent = nullptr);

    AppEnvironment *environment() const { return m_environment; }
    void setEnvironment(AppEnvironment *environment);

    int selection() const { return m_selection; }
    // Out-of-range indices are clamped to the pages there are.
    void setSelection(int index);
    bool hasRequestedATT() const { return m_hasRequestedATT; }
    QVariantList pages() const;
    int pageCount() const { return int(m_pages.size()); }
    bool isLastPage() const { return m_selection == pageCount() - 1; }
    QColor accent() const { return m_pages.at(m_selection).accent; }

    // The main button: the next page, or finishing on the last one.
    Q_INVOKABLE void advanceOrFinish();
    // Skip: finishes at once; the button is disabled on the last page.
    Q_INVOKABLE void skip();
    // The arrow keys: one page back or forward, never past either end.
    Q_INVOKABLE void showPreviousPage();
    Q_INVOKABLE void showNextPage();

signals:
    void environmentChanged();
    void selectionChanged();
    void hasRequestedATTChanged();
    // The onboarding is over; may come more than once if the user taps again before it goes away.
    void finishRequested();

private:
    void askForTrackingIfDue();

    QPointer<AppEnvironment> m_environment;
    QList<OnboardingPage> m_pages;
    int m_selection = 0;
    bool m_hasRequestedATT = false;
};
