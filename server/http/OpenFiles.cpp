/*
 * Lifts the process's soft open-file limit as far as the hard one allows.
 */
#include "OpenFiles.h"

#include <sys/resource.h>

namespace http {
long RaiseOpenFileLimit() {
    rlimit r{};
    if (getrlimit(RLIMIT_NOFILE, &r) != 0) return 0;
    if (r.rlim_cur < r.rlim_max) {
        rlimit raised = r;
        raised.rlim_cur = r.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) r = raised;
    }
    // An unlimited setting is reported as 1048576, a usable finite number.
    return r.rlim_cur == RLIM_INFINITY ? 1L << 20 : long(r.rlim_cur);
}
}  // namespace http
