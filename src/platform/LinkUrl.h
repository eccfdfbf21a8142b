#pragma once

#include <QString>
#include <QUrl>

// The URL a link text forms: strictly parsed and absolute (with a scheme). Text that does not
// form one ("", "not a link", "https://exa mple.com") gives an invalid QUrl.
inline QUrl linkUrl(const QString &text)
{
    const QUrl url(text.trimmed() == text ? text : QString(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return {};
    return url;
}
