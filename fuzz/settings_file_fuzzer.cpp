// The settings file reader on any bytes: it must never fail, must give the text back byte for
// byte, and setting a value must change that value alone.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/registry_text_check.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string problem = velmora::CheckRegistryText(data, size);
    if (!problem.empty()) std::fprintf(stderr, "%s\n", problem.c_str());
    velmora::fuzz::Check(problem.empty(), "the settings file reads back as written");
    return 0;
}
