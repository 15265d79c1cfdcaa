#pragma once
#include <string>

// The user's own folders, as the desktop names them.
namespace UserFolders {
// The XDG pictures folder (XDG_PICTURES_DIR in user-dirs.dirs under
// $XDG_CONFIG_HOME, else ~/.config) when it names an existing folder other
// than the home folder itself; "" otherwise.
std::string Pictures();
}  // namespace UserFolders
