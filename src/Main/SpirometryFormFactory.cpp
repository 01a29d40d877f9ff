/*
 * Constructs the spirometry factory, keeping its defaults in spirometry.prefs.
 */
#include "Main/SpirometryFormFactory.h"

SpirometryFormFactory::SpirometryFormFactory(DiagnosticTestsEnum pTestType)
    : DiagnosticTestFormFactoryGen(pTestType), fDefaults(quarn::preferencesStorePath("spirometry.prefs"))
{
}
