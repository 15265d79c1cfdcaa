#pragma once
#include <string>
#include <string_view>

namespace http {
// text with every control character, DEL and backslash written as an escape
// (\n, \r, \t, \\, \xHH), so what a client sent cannot start a line of its own.
std::string EscapeForLog(std::string_view text);
// Writes text, escaped, and a newline to stderr in one write: lines from
// several threads never interleave.
void WriteLogLine(std::string_view text);
}  // namespace http
