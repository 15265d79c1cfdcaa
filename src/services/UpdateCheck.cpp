#include "services/UpdateCheck.h"

// NOTE: the version check is not built yet; until it is, no update is pending.
bool UpdateCheck::MandatoryUpdatePending() { return false; }
