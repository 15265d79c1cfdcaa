#pragma once
#include <memory>

#include "engine/platform/App.h"

// The SDL window (or the headless in-memory renderer with --headless).
// Returns nullptr after logging why when no window can be opened.
std::unique_ptr<Platform> CreatePlatform(const AppOptions& options);
