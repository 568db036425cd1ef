#pragma once

#include <string>

// The process environment and temporary folders as the suites use them, the same way on
// every system.
namespace velmora::test {

// Sets an environment variable of this process, or removes it where value is null, so that
// the C library, SDL and libintl all read the new value.
void SetEnvironment(const char* name, const char* value);

// Makes a new empty folder in the system's temporary folder, its name starting with prefix,
// and returns its path. Aborts the test program where none can be made.
std::string MakeTempFolder(const std::string& prefix);

}  // namespace velmora::test
