#pragma once

// GNU's name of an error number ("EXDEV"), which the store's reasons name for errors a file
// is not expected to meet; the browser's C library has no such function. Null for a number
// it has no name for.
extern "C" const char* strerrorname_np(int error) noexcept;
