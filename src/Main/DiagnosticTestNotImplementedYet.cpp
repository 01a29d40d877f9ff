/*
 * The message appears when the object is constructed, before any throw or catch.
 */
#include "Main/DiagnosticTestNotImplementedYet.h"

#include "Common/Model/MessageTextBridge.h"

DiagnosticTestNotImplementedYet::DiagnosticTestNotImplementedYet()
{
    MessageTextBridge::showError(MSG_GENERAL, 13);
}
