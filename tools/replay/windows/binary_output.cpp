#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace {

// Windows' C runtime writes "\r\n" for every "\n" on a text-mode stream: the trace must be
// the same bytes on every system, so standard output is switched to binary before main runs.
const int binaryOutput = _setmode(_fileno(stdout), _O_BINARY);

}  // namespace
