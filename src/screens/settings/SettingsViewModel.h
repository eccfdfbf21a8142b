#pragma once

#include "screens/common/LinkSettings.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>

class AppEnvironment;
Q_MOC_INCLUDE("app/state/AppEnvironment.h")

// The settings sheet: support, rating, sharing and legal rows, and the version line.
class SettingsViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AppEnvironment *environment READ environment WRITE setEnvironment NOTIFY environmentChanged)
    Q_PROPERTY(bool showShareSheet READ showShareSheet NOTIFY showShareSheetChanged)
    // What "Share App" hands to the share sheet: the store page as a URL, or its text.
    Q_PROPERTY(QVariantList shareItems READ shareItems CONSTANT)
    // Rows of the two cards: { key, icon, iconColor, title }.
    Q_PROPERTY(QVariantList generalRows READ generalRows CONSTANT)
    Q_PROPERTY(QVariantList legalRows READ legalRows CONSTANT)
    Q_PROPERTY(QString versionText READ versionText NOTIFY environmentChanged)

public:
    explicit SettingsViewModel(QObject *parent = nullptr);

    AppEnvironment *environment() const { return m_environment; }
    void setEnvironment(AppEnvironment *environment);
    // The bundled links unless replaced.
    void setLinks(const LinkSettings &links) { m_links = links; }

    bool showShareSheet() const { return m_showShareSheet; }
    QVariantList shareItems() const;
    QVariantList generalRows() const;
    QVariantList legalRows() const;
    // "Version 2.3 (Build 41)", with "–" for a value that is missing or not text.
    QString versionText() const;

    // A tap on the row with this key.
    Q_INVOKABLE void activateRow(const QString &key);
    // The share sheet has closed.
    Q_INVOKABLE void shareSheetDismissed();
    // The close button.
    Q_INVOKABLE void close();

signals:
    void environmentChanged();
    void showShareSheetChanged();
    void dismissRequested();

private:
    void openLink(const QString &text);
    void setShowShareSheet(bool show);

    QPointer<AppEnvironment> m_environment;
    LinkSettings m_links;
    bool m_showShareSheet = false;
};
