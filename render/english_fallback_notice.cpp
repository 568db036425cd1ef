/*
 * Reports the English fallback on standard error at most once per run.
 */
#include "render/english_fallback_notice.h"

#include <atomic>
#include <cstdio>

namespace velmora {

void NoteEnglishFallback() {
    static std::atomic<bool> told{false};
    // exchange returns the earlier value, so only the first caller, even among threads, prints.
    if (told.exchange(true)) return;
    std::fputs(
        "Velmora: no installed font has the characters of this language; its texts are shown "
        "in English (Chinese, Japanese and Korean need a font such as fonts-noto-cjk)\n",
        stderr);
}

}  // namespace velmora
