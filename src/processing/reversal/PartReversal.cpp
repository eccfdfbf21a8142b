/*
 * Passes a part's reversal on to media::VideoReverser and reduces its outcome to the error alone.
 */
#include "processing/reversal/PartReversal.h"

#include "media/VideoReverser.h"

PartReversal::PartReversal()
    : m_reverser(std::make_unique<media::VideoReverser>())
{
}

// Defined here because unique_ptr needs the complete VideoReverser to delete it, and the header
// only declares that class.
PartReversal::~PartReversal() = default;

void PartReversal::reverse(const QString &partPath, const QString &outputPath, Completion completion)
{
    m_reverser->reverse(partPath, outputPath, [completion = std::move(completion)](const media::VideoReverser::Outcome &outcome) {
        completion(outcome.error);
    });
}

void PartReversal::cancel()
{
    m_reverser->cancel();
}

double PartReversal::progress() const
{
    return m_reverser->progress();
}
