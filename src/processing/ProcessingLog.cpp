/*
 * Defines the logging category itself, under the name that logging filter rules match.
 */
#include "processing/ProcessingLog.h"

Q_LOGGING_CATEGORY(lcProcessing, "partwise.processing")
