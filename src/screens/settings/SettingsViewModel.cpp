/*
 * Supplies the rows, share items and version line of a settings sheet and turns a tapped row's key
 * into an action. The row builders and activateRow() spell the same key literals, so a key must
 * change in both places. Opening a link or asking for a review goes through the environment, while
 * sharing just raises a flag that shareSheetDismissed() lowers again.
 */
#include "screens/settings/SettingsViewModel.h"

#include "app/state/AppEnvironment.h"
#include "platform/AppInfo.h"
#include "platform/LinkUrl.h"
#include "platform/StoreReview.h"
#include "platform/UrlOpener.h"
#include "screens/common/BundledConfiguration.h"

#include <QColor>

namespace {

QVariantMap row(const char *key, const char *icon, const QColor &iconColor, const QString &title)
{
    return {{QStringLiteral("key"), QLatin1String(key)},
            {QStringLiteral("icon"), QLatin1String(icon)},
            {QStringLiteral("iconColor"), iconColor},
            {QStringLiteral("title"), title}};
}

QString textOrDash(const QVariant &value)
{
    // The stored type decides, not whether it converts: a number 41 gives the dash, while an empty
    // string is returned as it is.
    return value.typeId() == QMetaType::QString ? value.toString() : QStringLiteral("\u2013");
}

} // namespace

SettingsViewModel::SettingsViewModel(QObject *parent)
    : QObject(parent)
    , m_links(BundledConfiguration::bundled().links)
{
}

void SettingsViewModel::setEnvironment(AppEnvironment *environment)
{
    if (m_environment == environment)
        return;
    m_environment = environment;
    // Also the notify signal of versionText, which reads its values from the environment.
    emit environmentChanged();
}

QVariantList SettingsViewModel::shareItems() const
{
    const QUrl url = linkUrl(m_links.appStorePageURL);
    // The list holds one entry either way. The property is CONSTANT, so bindings do not notice a
    // setLinks() made after they read it.
    return {url.isValid() ? QVariant(url) : QVariant(m_links.appStorePageURL)};
}

QVariantList SettingsViewModel::generalRows() const
{
    // Titles are translated but keys are not, so activateRow() works in any language.
    return {
        row("support", "envelope.fill", QColor::fromRgbF(0.22f, 0.5f, 1.0f), tr("Support")),
        row("suggestion", "lightbulb.fill", QColor::fromRgbF(1.0f, 0.55f, 0.2f), tr("Suggestion / Issue")),
        row("rateApp", "star.fill", QColor::fromRgbF(1.0f, 0.75f, 0.0f), tr("Rate App")),
        // Theme.accentGreen
        row("shareApp", "square.and.arrow.up.fill", QColor::fromRgbF(0.0f, 0.851f, 0.494f), tr("Share App")),
        row("moreApps", "square.grid.2x2.fill", QColor::fromRgbF(0.5f, 0.3f, 1.0f), tr("More Apps")),
    };
}

QVariantList SettingsViewModel::legalRows() const
{
    return {
        row("termsOfUse", "doc.text.fill", QColor::fromRgbF(0.4f, 0.42f, 0.52f), tr("Terms of Use")),
        row("eula", "checkmark.seal.fill", QColor::fromRgbF(0.4f, 0.42f, 0.52f), tr("EULA")),
        row("privacyPolicy", "hand.raised.fill", QColor::fromRgbF(0.18f, 0.58f, 0.82f), tr("Privacy Policy")),
    };
}

QString SettingsViewModel::versionText() const
{
    const QString dash = QStringLiteral("\u2013");
    // The QPointer turns null when the environment is destroyed, so the dash covers that case as
    // well as one not yet set.
    const QString version = m_environment ? textOrDash(m_environment->appInfo().shortVersion()) : dash;
    const QString build = m_environment ? textOrDash(m_environment->appInfo().buildVersion()) : dash;
    // Both values go into one arg() call, so a "%2" inside the version text would not be replaced
    // by the build.
    return tr("Version %1 (Build %2)").arg(version, build);
}

void SettingsViewModel::activateRow(const QString &key)
{
    // openLink() uses the environment without a check of its own and relies on this one. Sharing
    // waits for an environment too, and an unknown key falls through the chain with no effect.
    if (!m_environment)
        return;
    if (key == QLatin1String("support"))
        openLink(m_links.supportEmailURL);
    else if (key == QLatin1String("suggestion"))
        openLink(m_links.feedbackFormURL);
    else if (key == QLatin1String("rateApp"))
        m_environment->storeReview().requestReview();
    else if (key == QLatin1String("shareApp"))
        setShowShareSheet(true);
    else if (key == QLatin1String("moreApps"))
        openLink(m_links.developerPageURL);
    else if (key == QLatin1String("termsOfUse"))
        openLink(m_links.termsOfUseURL);
    else if (key == QLatin1String("eula"))
        openLink(m_links.eulaURL);
    else if (key == QLatin1String("privacyPolicy"))
        openLink(m_links.privacyPolicyURL);
}

void SettingsViewModel::shareSheetDismissed()
{
    setShowShareSheet(false);
}

void SettingsViewModel::close()
{
    emit dismissRequested();
}

void SettingsViewModel::openLink(const QString &text)
{
    const QUrl url = linkUrl(text);
    if (url.isValid())
        m_environment->urlOpener().open(url);
}

void SettingsViewModel::setShowShareSheet(bool show)
{
    // A second tap while the flag is still true emits nothing, so shareSheetDismissed() has to run
    // before the sheet can be asked for again.
    if (show == m_showShareSheet)
        return;
    m_showShareSheet = show;
    emit showShareSheetChanged();
}
