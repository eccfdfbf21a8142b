#pragma once

#include <QString>

// The outside pages the app links to. Each value is text that should form a URL; one that
// does not simply opens nothing.
struct LinkSettings
{
    QString supportEmailURL;
    QString feedbackFormURL;
    QString developerPageURL;
    QString termsOfUseURL;
    QString eulaURL;
    QString privacyPolicyURL;
    QString appStorePageURL;
};
