#include <cstdlib>

#include "tests/support/test_environment.h"

namespace velmora::test {

// The C runtime's own environment: SDL, libintl and the game read it through getenv. An empty
// value removes the variable there.
void SetEnvironment(const char* name, const char* value) {
    _putenv_s(name, value == nullptr ? "" : value);
}

}  // namespace velmora::test
