// Whether this program runs on a sanitizer's allocator (AddressSanitizer or ThreadSanitizer),
// as GCC and Clang each tell it: that allocator gives no heap figure and ends the process when
// memory runs out, where the system's allocator answers no. A C program tests the macro.
#pragma once

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QV_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QV_SANITIZER_ALLOCATOR 1
#endif
#endif

#ifdef __cplusplus
namespace testsupport {

#ifdef QV_SANITIZER_ALLOCATOR
inline constexpr bool kSanitizerAllocator = true;
#else
inline constexpr bool kSanitizerAllocator = false;
#endif

}  // namespace testsupport
#endif
