#pragma once

#include <QLoggingCategory>

// Diagnostic output of the video-processing subsystem (file helpers, split runs).
Q_DECLARE_LOGGING_CATEGORY(lcProcessing)
