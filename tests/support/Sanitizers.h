#pragma once

// COVE_UNDER_ASAN: 1 when this build runs under AddressSanitizer, as gcc and clang each say it.
#if defined(__SANITIZE_ADDRESS__)
#define COVE_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COVE_UNDER_ASAN 1
#endif
#endif
#ifndef COVE_UNDER_ASAN
#define COVE_UNDER_ASAN 0
#endif
