/*
 * Locks a folder by opening it and taking an exclusive flock without waiting; the open descriptor
 * carries the lock.
 */
#include "engine/storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

FolderLock::~FolderLock() { Release(); }

bool FolderLock::Acquire(const std::string& folder, std::string& why) {
    // Any earlier lock goes first, so a failed call leaves none held.
    Release();
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        why = "cannot open the data folder " + folder + ": " + std::strerror(errno);
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved because close can overwrite errno.
        const int err = errno;
        close(fd);
        why = err == EWOULDBLOCK ? "another copy of the game is using the data folder " + folder
                                 : "cannot lock the data folder " + folder + ": " + std::strerror(err);
        return false;
    }
    fd_ = fd;
    return true;
}

void FolderLock::Release() {
    // With no lock held, as after an earlier Release, this does nothing.
    if (fd_ < 0) return;
    close(fd_);  // drops the lock
    fd_ = -1;
}
