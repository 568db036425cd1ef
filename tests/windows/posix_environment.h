#pragma once

// The POSIX environment calls the suites use, over the Windows C runtime's own, which also
// changes the process's environment that SDL and libintl read.
#include <cstdlib>

inline int setenv(const char* name, const char* value, int overwrite) {
    if (overwrite == 0 && std::getenv(name) != nullptr) return 0;
    return _putenv_s(name, value);
}

inline int unsetenv(const char* name) {
    return _putenv_s(name, "");
}
