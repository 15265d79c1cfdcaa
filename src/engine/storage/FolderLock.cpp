/*
 * Takes an exclusive, non-blocking flock on a file in the folder and keeps its descriptor in fd_,
 * which is the whole lock state: -1 means not held.
 */
#include "engine/storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

FolderLock::~FolderLock() { Release(); }

bool FolderLock::Acquire(const std::string& folder, std::string& why) {
    // Any lock already held goes first, so a failed call leaves this object holding none.
    Release();
    const std::string file = (std::filesystem::path(folder) / kFileName).string();
    // Read-only is enough for flock, and works on a lock file another user made.
    int fd = open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot make " + file + ": " + std::strerror(errno);
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, since close may change errno before the message is built.
        const int err = errno;
        close(fd);
        why = err == EWOULDBLOCK ? "another copy of the game is using the data folder " + folder
                                 : "cannot lock " + file + ": " + std::strerror(err);
        return false;
    }
    fd_ = fd;
    return true;
}

void FolderLock::Release() {
    if (fd_ < 0) return;
    close(fd_);  // drops the lock
    fd_ = -1;
}
