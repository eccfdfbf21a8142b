/*
 * Passes the part and its completion straight on to the service.
 */
#include "screens/common/PartwiseReverser.h"

void PartwiseReverser::reverse(const QUrl &part, Completion completion)
{
    m_service.reverse(part, std::move(completion));
}
