#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>

class AppEnvironment;
Q_MOC_INCLUDE("app/state/AppEnvironment.h")

// The home screen: one card per split target, the custom-length sheet, and the review rule
// on every appearance. The navigation push for a custom length waits until the sheet has closed.
class HomeViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AppEnvironment *environment READ environment WRITE setEnvironment NOTIFY environmentChanged)
    Q_PROPERTY(bool showCustomTimeSheet READ showCustomTimeSheet NOTIFY showCustomTimeSheetChanged)
    Q_PROPERTY(int customSeconds READ customSeconds WRITE setCustomSeconds NOTIFY customSecondsChanged)
    Q_PROPERTY(bool isCustomTimeConfirmed READ isCustomTimeConfirmed NOTIFY isCustomTimeConfirmedChanged)
    // Cards in display order: { platform (raw value), title, symbolName, identifier, lengthText }.
    Q_PROPERTY(QVariantList platformCards READ platformCards CONSTANT)
    // Rows of the custom-length wheel: { seconds, text }.
    Q_PROPERTY(QVariantList customLengthRows READ customLengthRows CONSTANT)

public:
    // The lengths the custom sheet offers, in seconds, in wheel order.
    static const QList<int> customLengthChoices;
    static constexpr int initialCustomSeconds = 60;

    using QObject::QObject;

    AppEnvironment *environment() const { return m_environment; }
    void setEnvironment(AppEnvironment *environment);

    bool showCustomTimeSheet() const { return m_showCustomTimeSheet; }
    int customSeconds() const { return m_customSeconds; }
    // Only the wheel's own lengths are taken.
    void setCustomSeconds(int seconds);
    bool isCustomTimeConfirmed() const { return m_isCustomTimeConfirmed; }

    QVariantList platformCards() const;
    QVariantList customLengthRows() const;

    // Each time the screen becomes the one in front.
    Q_INVOKABLE void appear();
    // A card was tapped: fixed targets open the selection screen, custom opens the sheet.
    Q_INVOKABLE void selectPlatform(int platform);
    // "Go" in the custom sheet.
    Q_INVOKABLE void confirmCustomTime();
    // The sheet has finished closing, after "Go" or when the user swiped or escaped it away.
    Q_INVOKABLE void customTimeSheetDismissed();

signals:
    void environmentChanged();
    void showCustomTimeSheetChanged();
    void customSecondsChanged();
    void isCustomTimeConfirmedChanged();

private:
    void setShowCustomTimeSheet(bool show);
    void setCustomTimeConfirmed(bool confirmed);

    QPointer<AppEnvironment> m_environment;
    bool m_showCustomTimeSheet = false;
    int m_customSeconds = initialCustomSeconds;
    bool m_isCustomTimeConfirmed = false;
};
