#include "Main/SpirometryFormFactory.h"

#include <QApplication>

SpirometryFormFactory::SpirometryFormFactory(DiagnosticTestsEnum pTestType)
    : DiagnosticTestFormFactoryGen(pTestType), fDefaults(quarn::preferencesStorePath("spirometry.prefs"))
{
}

bool SpirometryFormFactory::load(Source& pSource)
{
    // The window the load makes is the one that was not there before.
    const QWidgetList lBefore = QApplication::allWidgets();
    if (!DiagnosticTestFormFactoryGen::load(pSource))
        return false;
    for (QWidget* lWidget : QApplication::allWidgets())
        if (auto* lWindow = qobject_cast<TfrmSpirometryMediator*>(lWidget); lWindow && !lBefore.contains(lWidget))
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
