#include "app/store/system_reason.h"

#include <cerrno>
#include <cstring>

#include "app/store/format_text.h"
#include "i18n/translate.h"

namespace velmora {

std::string SystemReason(int error) {
    // TRANSLATORS: the reasons below follow a file's or folder's name and a colon
    // ("~/.config/Korvelt: no permission"); write "folder" as everywhere in the catalogue.
    switch (error) {
        case ENOENT:
            return Tr("does not exist");
        case ENOTDIR:
            return Tr("a part of the path is not a folder");
        case EACCES:
        case EPERM:
            return Tr("no permission");
        case EROFS:
            return Tr("the file system is read-only");
        case ENOSPC:
            return Tr("the disk is full");
        case EDQUOT:
            return Tr("the disk quota is used up");
        case EIO:
            return Tr("the disk reports a read or write error");
        case ELOOP:
            return Tr("too many symbolic links in the path");
        case ENAMETOOLONG:
            return Tr("the name is too long");
        case EMFILE:
        case ENFILE:
            return Tr("too many files are open");
        case ENOMEM:
            return Tr("not enough memory");
        case EISDIR:
            return Tr("is a folder");
        case EFBIG:
            return Tr("the file is too large for the file system");
        default:
            break;
    }
    const char* symbol = strerrorname_np(error);
    return FormatText(
        // TRANSLATORS: %s is the system's symbol for an error the game does not expect of
        // a file (EXDEV), kept as it is.
        Tr("the system reports error %s"), {symbol != nullptr ? symbol : std::to_string(error)});
}

}  // namespace velmora
