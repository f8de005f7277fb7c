#pragma once

// ZV_ADDRESS_SANITIZED is defined when AddressSanitizer builds this file, with
// gcc (which names it) or clang (which answers __has_feature).
#if defined(__SANITIZE_ADDRESS__)
#define ZV_ADDRESS_SANITIZED
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZV_ADDRESS_SANITIZED
#endif
#endif
