#pragma once

#include <QtGlobal>

namespace kivo {

// The entry of a module in the program's data folder (data/<module> beside the executable), for
// libraries that are loaded on first use rather than at start. The module is loaded on the first
// resolve() and stays loaded for the rest of the process; resolve() gives null when the module or
// the entry is missing. Before the application object exists nothing is loaded, and a later
// resolve() tries again.
class DataModuleEntry {
public:
  DataModuleEntry(const char* module, const char* symbol) : m_module(module), m_symbol(symbol) {}

  QFunctionPointer resolve();

private:
  const char* m_module;
  const char* m_symbol;
  QFunctionPointer m_entry = nullptr;
  bool m_tried = false;
};

}  // namespace kivo
