#include "screens/home/HomeViewModel.h"

#include "app/AppEnvironment.h"
#include "processing/ReviewPrompt.h"

// TEMPORARY until the split targets and duration texts land on main.
namespace {
enum class SplitPlatform { whatsapp, facebook, instagram, snapchat, telegram, custom };
struct Target { const char *title; const char *symbol; };
const Target targets[] = {{"Whatsapp", "phone.fill"}, {"Facebook", "f.square.fill"}, {"Instagram", "camera.fill"},
                          {"Snapchat", "camera.viewfinder"}, {"Telegram", "paperplane.fill"}, {"Custom", "plus"}};
QString fullDurationText(int seconds)
{
    const int m = seconds / 60, s = seconds % 60;
    QStringList parts;
    if (m) parts << (m == 1 ? QStringLiteral("1 minute") : QStringLiteral("%1 minutes").arg(m));
    if (s || !m) parts << (s == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(s));
    return parts.join(QStringLiteral(", "));
}
} // namespace

const QList<int> HomeViewModel::customLengthChoices{10, 15, 20, 30, 45, 60, 90, 120, 180, 240, 300, 360, 420, 480, 540, 600};

void HomeViewModel::setEnvironment(AppEnvironment *environment)
{
    if (m_environment == environment)
        return;
    m_environment = environment;
    emit environmentChanged();
}

void HomeViewModel::setCustomSeconds(int seconds)
{
    if (seconds == m_customSeconds || !customLengthChoices.contains(seconds))
        return;
    m_customSeconds = seconds;
    emit customSecondsChanged();
}

QVariantList HomeViewModel::platformCards() const
{
    QVariantList cards;
    for (int raw = 0; raw < 6; ++raw) {
        cards.append(QVariantMap{
            {QStringLiteral("platform"), raw},
            {QStringLiteral("title"), tr(targets[raw].title)},
            {QStringLiteral("symbolName"), QString::fromLatin1(targets[raw].symbol)},
            {QStringLiteral("identifier"), QStringLiteral("platformCard_") + QString::fromLatin1(targets[raw].title).toLower()},
        });
    }
    return cards;
}

QVariantList HomeViewModel::customLengthRows() const
{
    QVariantList rows;
    for (int seconds : customLengthChoices) {
        rows.append(QVariantMap{
            {QStringLiteral("seconds"), seconds},
            {QStringLiteral("text"), fullDurationText(seconds)},
        });
    }
    return rows;
}

void HomeViewModel::appear()
{
    if (!m_environment)
        return;
    ReviewPrompt::requestReviewIfNeeded(*m_environment->appState(),
                                        {m_environment->userDefaults(), m_environment->appInfo(),
                                         m_environment->storeReview(), m_environment->scheduler()});
}

void HomeViewModel::selectPlatform(int platform)
{
    if (platform < 0 || platform > 5 || !m_environment)
        return;
    if (platform == int(SplitPlatform::custom)) {
        setCustomTimeConfirmed(false);
        setShowCustomTimeSheet(true);
        return;
    }
    m_environment->router()->push(Route::selectVideo(platform, fixedPartSeconds));
}

void HomeViewModel::confirmCustomTime()
{
    if (!m_showCustomTimeSheet)
        return;
    setCustomTimeConfirmed(true);
    setShowCustomTimeSheet(false);
}

void HomeViewModel::customTimeSheetDismissed()
{
    setShowCustomTimeSheet(false);
    if (!m_isCustomTimeConfirmed)
        return;
    setCustomTimeConfirmed(false);
    if (m_environment)
        m_environment->router()->push(Route::selectVideo(int(SplitPlatform::custom), double(m_customSeconds)));
}

void HomeViewModel::setShowCustomTimeSheet(bool show)
{
    if (show == m_showCustomTimeSheet)
        return;
    m_showCustomTimeSheet = show;
    emit showCustomTimeSheetChanged();
}

void HomeViewModel::setCustomTimeConfirmed(bool confirmed)
{
    if (confirmed == m_isCustomTimeConfirmed)
        return;
    m_isCustomTimeConfirmed = confirmed;
    emit isCustomTimeConfirmedChanged();
}
