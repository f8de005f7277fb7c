#pragma once

// Included once by a test program that measures its peak resident set.

#include "base/AddressSanitized.h"

#ifdef ZV_ADDRESS_SANITIZED
// AddressSanitizer keeps freed blocks, up to 256 MiB, to catch late uses: the
// peak resident set would count every buffer a reply ever passed through.
// Such a test measures what is held, so freed blocks go back at once.
extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=0";
}
#endif
