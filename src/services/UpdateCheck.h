#pragma once

// The start screen's question to the update service: is a mandatory update
// being offered (its message box then stays in charge)?
namespace UpdateCheck {
// NOTE: the update service has not joined the build yet; until it does no
// update is ever pending. Once it exists this asks Updater::Instance().
bool MandatoryUpdatePending();
}  // namespace UpdateCheck
