// Preloaded into the program by the tests: every allocation of more than 96 KiB fails,
// as when memory runs out. A 64 KiB text then gets its record (N + 6 to N + 9 bytes) but
// not its hex text (2N + 13 to 2N + 19 bytes), and the shell and tools around the program
// are unaffected. With FAIL_LARGE_MALLOC_STICKY set, memory stays exhausted: once a large
// allocation has failed, every later one fails too. Every large buffer of the program
// comes from malloc.

#include <dlfcn.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>

namespace {

constexpr std::size_t limit = std::size_t{96} * 1024;
bool exhausted = false;  // sticky mode, after the first refusal

// Whether an allocation of `size` bytes fails.
bool refused(std::size_t size) {
    static const bool sticky = std::getenv("FAIL_LARGE_MALLOC_STICKY") != nullptr;
    if (size > limit) exhausted = sticky;
    return size > limit || exhausted;
}

}  // namespace

extern "C" void* malloc(std::size_t size) {
    // The malloc this library stands in front of: the C library's or a sanitizer's.
    using Malloc = void*(std::size_t);
    static auto* const next_malloc = reinterpret_cast<Malloc*>(dlsym(RTLD_NEXT, "malloc"));
    if (refused(size)) {
        errno = ENOMEM;
        return nullptr;
    }
    return next_malloc(size);
}
