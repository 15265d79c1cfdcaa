#pragma once
#include <string>
#include <string_view>
#include <vector>

// Named sorting layers in drawing order (later layers draw on top). The
// default order is "1" .. "8" (background tiles), then "Default", so a play
// field drawn on "Default" sits over its backdrop. Add() appends a layer on top.
namespace SortingLayers {
// Position of a layer in the drawing order; an unknown name logs once and
// sorts as "Default".
int IndexOf(std::string_view name);
bool Exists(std::string_view name);
void Add(const std::string& name);
// Replaces the whole order (tests, scenes with their own layers).
void SetOrder(std::vector<std::string> names);
const std::vector<std::string>& Order();
void ResetToDefault();
}  // namespace SortingLayers
