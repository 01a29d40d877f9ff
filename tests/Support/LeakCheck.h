#pragma once
// Switches the leak checker off and on around what the C library keeps for
// the rest of the process (a loaded locale); nothing outside a sanitizer build.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define QUARN_LSAN_DISABLE() __lsan_disable()
#define QUARN_LSAN_ENABLE() __lsan_enable()
#else
#define QUARN_LSAN_DISABLE() ((void)0)
#define QUARN_LSAN_ENABLE() ((void)0)
#endif
