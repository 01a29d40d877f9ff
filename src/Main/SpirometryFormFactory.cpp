#include "Main/SpirometryFormFactory.h"

SpirometryFormFactory::SpirometryFormFactory(DiagnosticTestsEnum pTestType)
    : DiagnosticTestFormFactoryGen(pTestType), fDefaults(quarn::preferencesStorePath("spirometry.prefs"))
{
}

bool SpirometryFormFactory::load(Source& pSource)
{
    const QList<TfrmSpirometryMediator*> lBefore = workspace()->findChildren<TfrmSpirometryMediator*>();
    if (!DiagnosticTestFormFactoryGen::load(pSource))
        return false;
    for (TfrmSpirometryMediator* lWindow : workspace()->findChildren<TfrmSpirometryMediator*>())
        if (!lBefore.contains(lWindow))
            fWindow = lWindow;
    return true;
}

void SpirometryFormFactory::save(Sink& pSink)
{
    SpiroData* lEdited = fWindow ? fWindow->record() : nullptr;
    if (lEdited && lEdited->isWritable())
        lEdited->write(pSink);
    else
        DiagnosticTestFormFactoryGen::save(pSink);
}
