#pragma once

#include <cstdio>
#include <cstdlib>

// ENGINE_ASSERT(condition, message): a check of the engine's own bookkeeping (the scene's object
// lists, the lifecycle order, the physics world's entries and Bullet's user pointers), where a
// broken rule would otherwise go on with a dangling pointer and corrupt the game silently. It is
// not for game code's mistakes or outside input, which are logged or thrown as errors.
//
// On in debug builds and in the sanitizer and fuzz builds (COVE_ENGINE_ASSERTS); a failure
// prints the condition, the message, the file and the line to stderr and aborts. Off in release
// builds, where the condition is not evaluated (it must have no side effect).
#if defined(COVE_ENGINE_ASSERTS) || !defined(NDEBUG)
#define ENGINE_ASSERTS_ON 1
#define ENGINE_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0)   \
                 : ::engine::AssertFailed(#condition, message, __FILE__, __LINE__))
#else
#define ENGINE_ASSERTS_ON 0
#define ENGINE_ASSERT(condition, message) static_cast<void>(sizeof((condition) ? 1 : 0))
#endif

namespace engine {

[[noreturn]] inline void AssertFailed(const char* condition, const char* message, const char* file,
                                      int line) {
    std::fprintf(stderr, "ENGINE_ASSERT(%s) failed: %s at %s:%d\n", condition, message, file, line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
