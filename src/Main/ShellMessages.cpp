/*
 * Shows error text through a replaceable presenter or, by default, a critical message box over the
 * main form titled with the application display name. showShellError substitutes %1 and %2 before
 * handing the text over.
 */
#include "Main/ShellMessages.h"

#include "Common/View/TBaseForm.h"

#include <QApplication>
#include <QMessageBox>

namespace quarn {

namespace {

ShellErrorPresenter gPresenter;

void showBox(const std::string& pText)
{
    QString lText = QString::fromStdString(pText);
    // Carriage returns become line feeds, so a CR LF pair shows as an empty line.
    lText.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox::critical(TBaseForm::applicationMainForm(), QGuiApplication::applicationDisplayName(), lText);
}

} // namespace

ShellErrorPresenter setShellErrorPresenter(ShellErrorPresenter pPresenter)
{
    // Returns the previous presenter so a caller can put it back; an empty presenter brings back
    // the message box.
    ShellErrorPresenter lOld = std::move(gPresenter);
    gPresenter = std::move(pPresenter);
    return lOld;
}

void showShellError(const std::string& pText, const std::string& pArgument1, const std::string& pArgument2)
{
    // Not a table message: shown as written (also before any service exists).
    const std::string& lTranslated = pText;
    std::string lText;
    // Each %1 or %2 is replaced left to right and the inserted text is not scanned again; any
    // other % stays, so "50%%1" with argument "x" gives "50%x".
    for (std::size_t i = 0; i < lTranslated.size(); ++i) {
        if (lTranslated[i] == '%' && i + 1 < lTranslated.size() &&
            (lTranslated[i + 1] == '1' || lTranslated[i + 1] == '2')) {
            lText += lTranslated[i + 1] == '1' ? pArgument1 : pArgument2;
            ++i;
        } else {
            lText += lTranslated[i];
        }
    }
    if (gPresenter)
        gPresenter(lText);
    else
        showBox(lText);
}

} // namespace quarn
