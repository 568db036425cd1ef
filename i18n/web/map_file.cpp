// The C library's gettext reads a catalogue through __map_file, which Emscripten's C library
// leaves failing with -1 instead of a null pointer: the lookup then reads from address -1 and
// the program stops in every language but English. This one reads the file into memory, which
// is what a mapping gives the lookup, and fails with a null pointer.
#include <cstddef>
#include <cstdio>
#include <cstdlib>

extern "C" const unsigned char* __map_file(const char* path, size_t* size) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return nullptr;
    unsigned char* bytes = nullptr;
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
    if (length > 0 && std::fseek(file, 0, SEEK_SET) == 0) {
        bytes = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(length)));
        if (bytes != nullptr && std::fread(bytes, 1, static_cast<size_t>(length), file) !=
                                    static_cast<size_t>(length)) {
            std::free(bytes);
            bytes = nullptr;
        }
    }
    std::fclose(file);
    if (bytes != nullptr) *size = static_cast<size_t>(length);
    return bytes;
}
