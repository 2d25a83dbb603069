#include "core/app_update/windows_command_line.h"

#include <algorithm>
#include <cctype>

namespace kivo {

namespace {

bool isCommandInterpreter(const std::string& program) {
  const std::size_t slash = program.find_last_of("\\/");
  std::string name = slash == std::string::npos ? program : program.substr(slash + 1);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return name == "cmd.exe" || name == "cmd";
}

// An argument for cmd.exe's line: its own words bare, anything else in quotes (nothing inside
// needs escaping once a double quote is refused); false when it cannot be carried literally.
bool appendCommandInterpreterArgument(std::string& line, const std::string& argument) {
  for (const unsigned char c : argument) {
    if (c == '"' || c == '%' || c == '!' || c < 0x20 || c == 0x7F) return false;
  }
  const bool ownWord = !argument.empty() && std::all_of(argument.begin(), argument.end(), [](unsigned char c) {
    return std::isalpha(c) || c == '/';
  });
  if (ownWord) {
    line += argument;
    return true;
  }
  // Backslashes before the closing quote are doubled, so the program started reads them back.
  const std::size_t trailing = argument.size() - std::min(argument.size(), argument.find_last_not_of('\\') + 1);
  line += '"';
  line += argument;
  line.append(trailing, '\\');
  line += '"';
  return true;
}

}  // namespace

std::string quoteWindowsArgument(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) return argument;
  std::string quoted = "\"";
  for (auto it = argument.begin();; ++it) {
    std::size_t backslashes = 0;
    while (it != argument.end() && *it == '\\') {
      ++it;
      ++backslashes;
    }
    if (it == argument.end()) {
      quoted.append(backslashes * 2, '\\');  // they precede the closing quote
      break;
    }
    if (*it == '"') {
      quoted.append(backslashes * 2 + 1, '\\');
      quoted.push_back('"');
    } else {
      quoted.append(backslashes, '\\');
      quoted.push_back(*it);
    }
  }
  quoted.push_back('"');
  return quoted;
}

std::string buildWindowsCommandLine(const std::string& program, const std::vector<std::string>& arguments) {
  std::string line = quoteWindowsArgument(program);
  const bool interpreter = isCommandInterpreter(program);
  for (const std::string& argument : arguments) {
    line.push_back(' ');
    if (!interpreter) {
      line += quoteWindowsArgument(argument);
    } else if (!appendCommandInterpreterArgument(line, argument)) {
      return {};
    }
  }
  return line;
}

}  // namespace kivo
