/*
 * Registers the view-side services with the Linux bridges. The wait-cursor factory hands out
 * WaitCursor guards behind a shared_ptr<void>, and the show, hide and clear-text callbacks forward
 * to the status window functions. removeViewServices clears both registrations again.
 */
#include "Common/View/ViewServices.h"

#include "Common/View/TfrmStatusWindow.h"
#include "Common/View/WaitCursor.h"
#include "External/LinuxMessageTextBridge.h"
#include "External/LinuxSystemServicesBridge.h"

#include <memory>

namespace quarn {

void installViewServices()
{
    // The busy period lasts as long as the returned pointer: the cursor is restored when its last
    // owner releases it.
    LinuxSystemServicesBridge::setWaitCursorFactory([] { return std::static_pointer_cast<void>(std::make_shared<WaitCursor>()); });
    LinuxMessageTextBridge::StatusWindow lWindow;
    lWindow.show = [](const std::string& pText, StatusWindowListener* pListener, bool pModal, bool pProcess) {
        showStatusWindow(pText, pListener, pModal, pProcess);
    };
    lWindow.hide = [] { hideStatusWindow(); };
    // Clearing is skipped before the window exists, since setStatusWindowText asserts on it.
    lWindow.clearText = [] {
        if (frmStatusWindow)
            setStatusWindowText(std::string());
    };
    LinuxMessageTextBridge::setStatusWindow(std::move(lWindow));
}

void removeViewServices()
{
    LinuxSystemServicesBridge::setWaitCursorFactory(nullptr);
    LinuxMessageTextBridge::setStatusWindow({});
}

} // namespace quarn
