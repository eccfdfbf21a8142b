#pragma once

#include "processing/PartwiseService.h"
#include "screens/common/PartReverser.h"

// The parts screen's reversal over the app's PartwiseService (into its reversed copy).
class PartwiseReverser : public PartReverser
{
public:
    explicit PartwiseReverser(PartwiseService &service) : m_service(service) {}

    void reverse(const QUrl &part, Completion completion) override;
    void cancel() override { m_service.cancelReversal(); }
    double progress() const override { return m_service.reversalProgress(); }

private:
    PartwiseService &m_service;
};
