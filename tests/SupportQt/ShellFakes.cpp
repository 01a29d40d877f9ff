/*
 * While the object lives, a shell error presenter stores each text in shellErrors, and the
 * previous presenter is restored on destruction. The shared journal can also be filtered by
 * operation prefix.
 */
#include "SupportQt/ShellFakes.h"

#include "Common/Model/MessageTextBridge.h"

namespace quarn {

ShellFakes::ShellFakes()
{
    fPrevious = setShellErrorPresenter([this](const std::string& pText) { shellErrors.push_back(pText); });
}

ShellFakes::~ShellFakes()
{
    setShellErrorPresenter(std::move(fPrevious));
}

std::vector<std::string> ShellFakes::entries(const std::string& pOperation) const
{
    std::vector<std::string> lFound;
    // rfind from position 0 tests only for a prefix, so "showError" also matches longer names that
    // begin with it.
    for (const std::string& lEntry : journal.entries())
        if (lEntry.rfind(pOperation, 0) == 0)
            lFound.push_back(lEntry);
    return lFound;
}

std::string ShellFakes::text(MessageCategoryEnum pCategory, int pNumber, const StringVector& pArguments)
{
    return MessageTextBridge::text(pCategory, pNumber, pArguments).toString();
}

} // namespace quarn
