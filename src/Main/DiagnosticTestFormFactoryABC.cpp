/*
 * Routes the factories' static helpers to shared services: the workspace from the FormStack
 * instance, which must exist, child registration to the TFormController instance, and the
 * damaged-file report to the shell error box.
 */
#include "Main/DiagnosticTestFormFactoryABC.h"

#include "Main/FormStack.h"
#include "Common/View/ShellMessages.h"
#include "Main/TFormController.h"

QWidget* DiagnosticTestFormFactoryABC::workspace()
{
    return FormStack::instance().workspace();
}

void DiagnosticTestFormFactoryABC::registerChildForm(TBaseChildForm* pForm, const std::string& pCaption)
{
    TFormController::instance().registerChildForm(pForm, pCaption);
}

void DiagnosticTestFormFactoryABC::reportDamagedFile()
{
    quarn::showShellError(quarn::DAMAGED_FILE_TEXT);
}
