/*
 * A pending hard copy shows the same general message as the not-implemented exception.
 */
#include "Main/ECGFormFactory.h"

#include "Common/Model/MessageTextBridge.h"

void ECGFormFactory::reportHardCopyPending()
{
    MessageTextBridge::showError(MSG_GENERAL, 13);
}
