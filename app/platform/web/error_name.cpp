/*
 * Gives a fixed name for each of ten error numbers and nullptr for any other.
 */
#include "app/platform/web/error_name.h"

#include <cerrno>

// Each case returns a static literal, so the caller never frees it. For example, EXDEV gives
// "EXDEV".
extern "C" const char* strerrorname_np(int error) noexcept {
    switch (error) {
        case EXDEV:
            return "EXDEV";
        case EBUSY:
            return "EBUSY";
        case EINVAL:
            return "EINVAL";
        case EAGAIN:
            return "EAGAIN";
        case EEXIST:
            return "EEXIST";
        case ENOTEMPTY:
            return "ENOTEMPTY";
        case EBADF:
            return "EBADF";
        case EMLINK:
            return "EMLINK";
        case ENOSYS:
            return "ENOSYS";
        case ENOTSUP:
            return "ENOTSUP";
        default:
            return nullptr;
    }
}
