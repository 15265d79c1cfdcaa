#pragma once
#include <string>

// Installs a downloaded package file through the Android package installer:
// a view intent on a file-provider content URI. Any failure on the way goes
// to the error log as the Java exception's text, and nothing else happens.
class PackageInstaller {
public:
    static constexpr const char* kAuthority = "tovani.whiskbot.fileprovider";
    static void InstallAPK(const std::string& path);
};
