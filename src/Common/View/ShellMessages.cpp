#include "Common/View/ShellMessages.h"

#include "External/LinuxMessageTextBridge.h"

namespace quarn {

namespace {

ShellErrorPresenter gPresenter;

void showBox(std::string pText)
{
    for (char& c : pText)
        if (c == '\r')
            c = '\n';
    // Shown like the numbered messages, so a busy cursor steps aside and the
    // box takes a click.
    LinuxMessageTextBridge::showErrorText(pText);
}

} // namespace

ShellErrorPresenter setShellErrorPresenter(ShellErrorPresenter pPresenter)
{
    ShellErrorPresenter lOld = std::move(gPresenter);
    gPresenter = std::move(pPresenter);
    return lOld;
}

void showShellError(const std::string& pText, const std::string& pArgument1, const std::string& pArgument2)
{
    // Not a table message: shown as written (also before any service exists).
    const std::string& lTranslated = pText;
    std::string lText;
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
