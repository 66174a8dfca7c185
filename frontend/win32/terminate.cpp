// The program's own terminate handler, in place of the C++ runtime's
// default one, which prints the demangled name of an uncaught exception's
// type and so links the runtime's whole demangler (about 46 KB) into a
// program that throws nothing of its own. Defined here, the runtime's is
// never taken from its library.
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {
void __verbose_terminate_handler() {
  std::abort();
}
}  // namespace __gnu_cxx
