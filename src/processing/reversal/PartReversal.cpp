#include "processing/reversal/PartReversal.h"

void PartReversal::reverse(const QString &partPath, const QString &outputPath, Completion completion)
{
    m_reverser.reverse(partPath, outputPath, [completion = std::move(completion)](const media::VideoReverser::Outcome &outcome) {
        completion(outcome.error);
    });
}
