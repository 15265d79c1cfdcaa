#pragma once
#include <string>
#include <vector>

// Where generated files go; every writer registers the relative path it wrote
// so the run can report the full list.
namespace Output {
void SetRoot(const std::string& dir);
// Absolute path for rel, with its folders created.
std::string PathFor(const std::string& rel);
void Record(const std::string& rel);
std::vector<std::string> Written();
}  // namespace Output
