/*
 * Keeps one shared list of layer names in which a name's index is its drawing position. Indices
 * shift when the order is replaced, so look them up by name.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"

namespace {
std::vector<std::string> DefaultOrder() { return {"1", "2", "3", "4", "5", "6", "7", "8", "Default"}; }
std::vector<std::string>& OrderRef() {
    static std::vector<std::string> order = DefaultOrder();
    return order;
}
int Find(std::string_view name) {
    auto& o = OrderRef();
    for (size_t i = 0; i < o.size(); ++i)
        if (o[i] == name) return int(i);
    return -1;
}
}  // namespace

namespace SortingLayers {
int IndexOf(std::string_view name) {
    int i = Find(name);
    if (i >= 0) return i;
    static std::set<std::string, std::less<>> warned;
    if (warned.insert(std::string(name)).second) Log::Error("unknown sorting layer '" + std::string(name) + "', drawn as Default");
    // The clamp covers a list without "Default", where Find gives -1.
    return std::max(0, Find("Default"));
}
bool Exists(std::string_view name) { return Find(name) >= 0; }
void Add(const std::string& name) {
    // A name already present keeps its position.
    if (!Exists(name)) OrderRef().push_back(name);
}
void SetOrder(std::vector<std::string> names) {
    // Guarantees the layer that IndexOf falls back to: {"A", "B"} becomes {"Default", "A", "B"},
    // so unknown names draw at the bottom.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    OrderRef() = std::move(names);
}
const std::vector<std::string>& Order() { return OrderRef(); }
void ResetToDefault() { OrderRef() = DefaultOrder(); }
}  // namespace SortingLayers
