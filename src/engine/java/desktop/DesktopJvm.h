#pragma once
#include <string>

struct JavaVM_;
typedef JavaVM_ JavaVM;

// A JVM inside this process through the invocation API, for the bridge's
// tests on the desktop. The JVM starts once per process (the invocation API
// allows no second one) with the class path of the first call.
namespace DesktopJvm {
JavaVM* Start(const std::string& classPath);
}
