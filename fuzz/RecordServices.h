#pragma once
// What reading a whole blood pressure or spirometry record needs: the message
// table, the waveform storage and transforms, and the test type's reference
// models.

#include "Common/Model/SystemMessages.h"
#include "External/DefaultWaveformStorageStrategyFactory.h"
#include "External/QuarnTransformFactory.h"
#include "Support/CoreFakes.h"

namespace quarn::fuzz {

template <class ReferenceModels>
struct RecordServices {
    CoreFakes fakes;
    SystemMessages table;
    DefaultWaveformStorageStrategyFactory storage{3, 3, 1};
    QuarnTransformFactory transforms;
    ReferenceModels models;
};

} // namespace quarn::fuzz
