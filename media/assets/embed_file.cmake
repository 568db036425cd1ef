# Turns one file into a C++ source holding its bytes, so the program carries its assets in
# itself. Run as: cmake -DINPUT=<file> -DNAME=<path below assets/> -DOUTPUT=<source>
#   -DSYMBOL=<name> -P embed_file.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
# Sixteen bytes to a line keeps the generated source readable and the compiler fast.
string(REGEX REPLACE "([0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f])"
       "\\1\n" hex "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUTPUT}.tmp"
"// Generated at build time from assets/${NAME}. Do not edit.
#include <cstddef>
#include <cstdint>

namespace velmora::embedded {
extern const uint8_t ${SYMBOL}[];
extern const size_t ${SYMBOL}_size;
alignas(8) const uint8_t ${SYMBOL}[] = {
${bytes}
};
const size_t ${SYMBOL}_size = ${size};
}  // namespace velmora::embedded
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
