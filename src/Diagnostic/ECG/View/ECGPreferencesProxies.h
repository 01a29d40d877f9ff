#pragma once
// The default preferences of the resting and of the stress ECG: one
// preferences class, two proxies told apart by their tag. The program
// registers neither; the ECG preferences dialog needs both.

#include "Common/Model/PreferencesProxyGen.h"
#include "Diagnostic/ECG/Model/ECGPreferences.h"

struct StressECGPreferencesTag {};

using ECGPreferencesProxy = PreferencesProxyGen<ECGPreferences>;
using StressECGPreferencesProxy = PreferencesProxyGen<ECGPreferences, StressECGPreferencesTag>;
