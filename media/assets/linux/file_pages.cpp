#include <sys/mman.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>

#include "media/assets/file_pages.h"

namespace velmora {
namespace {

// Whether [first, end) lies inside one mapping that is read-only, private and backed by a
// file, as /proc/self/maps tells: only there are dropped pages read back unchanged.
bool MappedReadOnlyFromFile(uintptr_t first, uintptr_t end) {
    std::FILE* maps = std::fopen("/proc/self/maps", "r");
    if (maps == nullptr) return false;
    bool found = false;
    char line[512];
    while (!found && std::fgets(line, sizeof line, maps) != nullptr) {
        uintptr_t start = 0;
        uintptr_t stop = 0;
        char perms[5] = {};
        unsigned long long offset = 0;
        char device[16] = {};
        unsigned long long inode = 0;
        if (std::sscanf(line, "%" SCNxPTR "-%" SCNxPTR " %4s %llx %15s %llu", &start, &stop, perms,
                        &offset, device, &inode) != 6) {
            continue;
        }
        if (start <= first && end <= stop) {
            found = perms[0] == 'r' && perms[1] == '-' && perms[3] == 'p' && inode != 0;
            break;
        }
    }
    std::fclose(maps);
    return found;
}

}  // namespace

void ReleaseFilePages(uintptr_t first, uintptr_t end) {
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pageSize <= 0) return;
    const auto page = static_cast<uintptr_t>(pageSize);
    first = (first + page - 1) / page * page;
    end = end / page * page;
    if (end <= first) return;
    // Checked once: the mapping of the executable does not change while it runs.
    static const bool fileBacked = MappedReadOnlyFromFile(first, end);
    // A refusal only leaves the pages where they are.
    if (fileBacked) madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

}  // namespace velmora
