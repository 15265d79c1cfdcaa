#pragma once

namespace http {
// Raises the soft open-file limit to the hard one; returns the limit now in
// force (0 when it cannot be read).
long RaiseOpenFileLimit();
}  // namespace http
