#include "Main/BloodPressureFormFactory.h"
#include "Main/BodyCompositionFormFactory.h"
#include "Main/DiagnosticTestFormFactories.h"
#include "Main/ECGFormFactory.h"
#include "Main/SpirometryFormFactory.h"

namespace quarn {

void registerStandardFormFactories(DiagnosticTestFormFactories& pFactories)
{
    // Each test type enters its factory here as it joins the program, in the
    // order body composition (2), blood pressure (3), spirometry (1), ECG (0):
    //   pFactories.registerFactory(std::make_unique<BodyCompositionFormFactory>(DT_BODY_COMPOSITION));
    // Until then a file of that type gives the not-implemented message.
    pFactories.registerFactory(std::make_unique<BodyCompositionFormFactory>(DT_BODY_COMPOSITION));
    pFactories.registerFactory(std::make_unique<BloodPressureFormFactory>(DT_BLOOD_PRESSURE));
    pFactories.registerFactory(std::make_unique<SpirometryFormFactory>(DT_SPIROMETRY));
    pFactories.registerFactory(std::make_unique<ECGFormFactory>(DT_ECG));
}

} // namespace quarn
