#include <windows.h>

#include <cstdio>

namespace {

// The game is a windowed program, so Windows opens no console for it. Started from a
// console, --help and --version must still print there: when standard output leads nowhere,
// the parent's console, if there is one, takes it and standard error, before main runs.
bool AttachParentConsole() {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out != nullptr && out != INVALID_HANDLE_VALUE) return false;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return false;
    std::FILE* ignored = nullptr;
    ignored = std::freopen("CONOUT$", "w", stdout);
    ignored = std::freopen("CONOUT$", "w", stderr);
    return ignored != nullptr;
}

const bool attached = AttachParentConsole();

}  // namespace
