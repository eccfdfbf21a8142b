#include "screens/common/PartwiseReverser.h"

void PartwiseReverser::reverse(const QUrl &part, Completion completion)
{
    m_service.reverse(part, [completion = std::move(completion)](const std::optional<base::Error> &error) {
        Outcome result;
        if (error) {
            result.error = error->description;
            result.cancelled = error->is(base::Error::Cancelled);
        }
        completion(result);
    });
}
