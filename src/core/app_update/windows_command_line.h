#pragma once

// Qt-free: shared by the Windows process starter and the tests that check its quoting.

#include <string>
#include <vector>

namespace kivo {

// One argument quoted so that CommandLineToArgvW (and the C runtime) reads it back unchanged:
// quoted when empty or when it holds a blank, tab, newline or double quote; backslashes doubled
// only where they precede a quote or the closing quote.
std::string quoteWindowsArgument(const std::string& argument);

// The program (quoted the same way) followed by each argument, separated by single blanks.
// cmd.exe (told by its file name) reads its line by rules of its own: outside quotes it runs
// "&", "|", "<" and ">" and takes "^" as an escape, and it expands "%...%" (and, where delayed
// expansion is on, "!...!") even inside quotes. So for it every argument but its own words
// ("/c", "start") is quoted, and the line is empty, to be started by no one, when an argument
// holds what no quoting keeps literal: a double quote, "%", "!" or a control character.
std::string buildWindowsCommandLine(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace kivo
