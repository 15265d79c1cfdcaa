#pragma once
#include <string>
#include <string_view>

namespace http {
// text with every control character, DEL and backslash written as an escape
// (\n, \r, \t, \\, \xHH), so what a client sent cannot start a line of its own.
std::string EscapeForLog(std::string_view text);
// Queues text, escaped, and a newline for stderr, where a thread of its own
// writes the lines gathered so far in one write: lines from several threads
// never interleave, and every line is written by the time the process exits.
void WriteLogLine(std::string_view text);
// Returns once every line queued so far is written.
void FlushLog();
}  // namespace http
