#pragma once
// Everything the shell needs around it in a test: the message table and fake
// bridges that record messages and mails instead of showing them, and a
// recorder for the shell's own error boxes.

#include "Common/Model/SystemMessages.h"
#include "Support/CallJournal.h"
#include "Support/CoreFakes.h"
#include "Support/FakeMessageTextBridge.h"
#include "Support/FakeSystemServicesBridge.h"
#include "Common/View/ShellMessages.h"

#include <string>
#include <vector>

namespace quarn {

struct ShellFakes {
    ShellFakes();
    ~ShellFakes();

    // Journal entries that begin with the given operation ("showError", ...).
    std::vector<std::string> entries(const std::string& pOperation) const;
    // The composed text of a message, as the fakes record it.
    static std::string text(MessageCategoryEnum pCategory, int pNumber, const StringVector& pArguments = {});

    SystemMessages messages;
    CoreFakes core;
    CallJournal journal;
    FakeMessageTextBridge messageBridge{&journal};
    FakeSystemServicesBridge services{&journal};
    std::vector<std::string> shellErrors;

private:
    ShellErrorPresenter fPrevious;
};

} // namespace quarn
