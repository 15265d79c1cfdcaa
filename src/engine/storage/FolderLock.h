#pragma once
#include <string>

// An advisory lock on a folder, held while this object lives (or until
// Release), so two copies of the game never share one data folder. It is an
// flock on the folder itself, not on a file inside it: nothing in the folder
// can be deleted to lift it, and a folder holding files cannot be removed.
// The system drops it when the process ends, however it ends.
class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False, with why, when another process holds the folder or the folder
    // cannot be opened.
    bool Acquire(const std::string& folder, std::string& why);
    void Release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
