#include "services/StatisticsSdk.h"

#include "engine/core/Log.h"

namespace StatisticsSdk {
namespace {
// The one place a real SDK binding would answer "yes".
bool Bound() { return false; }

bool Unbound() {
    if (Bound()) return false;
    Log::Error(kNotImplemented);
    return true;
}
}  // namespace

void Init(std::string_view, std::string_view) { Unbound(); }
void Register(std::string_view) { Unbound(); }
void Login(std::string_view) { Unbound(); }
std::string GetDeviceId() {
    Unbound();
    return "unknown";
}
void Event(std::string_view, std::string_view, std::string_view) { Unbound(); }
}  // namespace StatisticsSdk
