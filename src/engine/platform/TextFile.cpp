#include "engine/platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {
// Closes the descriptor on every way out.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) close(fd);
    }
};
}  // namespace

bool ReadTextFile(const std::string& path, std::string& text, std::string& why) {
    auto fail = [&](const std::string& reason) {
        why = path + ": " + reason;
        text.clear();
        return false;
    };
    if (path.empty()) return fail("no file named");
    // Non-blocking: opening a FIFO for reading would wait for a writer.
    Fd f{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (f.fd < 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
    struct stat st {};
    if (fstat(f.fd, &st) != 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return fail("is a folder, not a file");
    if (!S_ISREG(st.st_mode)) return fail("is not a regular file");
    if (uint64_t(st.st_size) > kMaxTextFileBytes) return fail("is over 4 MB");
    // Some files (those under /proc) report no size: read to the end, but
    // never past the cap.
    text.clear();
    char buf[65536];
    for (;;) {
        const ssize_t n = read(f.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
        if (n == 0) return true;
        if (text.size() + size_t(n) > kMaxTextFileBytes) return fail("is over 4 MB");
        text.append(buf, size_t(n));
    }
}
