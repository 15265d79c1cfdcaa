/*
 * Asks the updater for a pending update, or answers false without its header.
 */
#include "flow/UpdateCheck.h"

#if __has_include("services/Updater.h")
#include "services/Updater.h"
bool UpdateCheck::MandatoryUpdatePending() { return Updater::Instance()->CheckUpdate(); }
#else
bool UpdateCheck::MandatoryUpdatePending() { return false; }
#endif
