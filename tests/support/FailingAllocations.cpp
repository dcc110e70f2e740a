// Loaded into a program with LD_PRELOAD: every allocation larger than
// COVE_FAIL_ALLOCATIONS_OVER bytes fails, as on a phone short of memory, and the rest go on as
// usual. Not for sanitizer builds, whose allocator must come first.
#include <cerrno>
#include <cstddef>
#include <cstdlib>

extern "C" {

void* __libc_malloc(std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);

namespace {

std::size_t Limit() {
    // getenv allocates nothing, so it is safe inside malloc.
    static const std::size_t limit = [] {
        const char* text = std::getenv("COVE_FAIL_ALLOCATIONS_OVER");
        return text ? static_cast<std::size_t>(std::strtoull(text, nullptr, 10)) : 0;
    }();
    return limit;
}

bool Refused(std::size_t size) {
    if (Limit() == 0 || size <= Limit()) return false;
    errno = ENOMEM;
    return true;
}

}  // namespace

void* malloc(std::size_t size) noexcept {
    return Refused(size) ? nullptr : __libc_malloc(size);
}

void* realloc(void* pointer, std::size_t size) noexcept {
    return Refused(size) ? nullptr : __libc_realloc(pointer, size);
}
}
