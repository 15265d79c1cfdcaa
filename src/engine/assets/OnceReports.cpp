/*
 * Logs each missing resource once per kind and path, until Clear.
 */
#include "engine/assets/OnceReports.h"

#include "engine/core/Log.h"

void OnceReports::Missing(const std::string& what, const std::string& path) {
    if (First(what + ":" + path)) Log::Error("resources: no " + what + " \"" + path + "\"");
}
