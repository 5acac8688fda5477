#pragma once
// Heap arrays that report a lack of memory as null: the encoder's buffers and the front
// end's lines and code-page texts.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <type_traits>

namespace strcrypt {

// Frees memory from std::malloc. The large buffers come from malloc, which answers a lack
// of memory with null: nothrow new throws inside the C++ runtime first, and aborts the
// process when there is no memory left for the exception either.
struct FreeMemory {
    void operator()(void* memory) const noexcept { std::free(memory); }
};
template <typename T>
using HeapArray = std::unique_ptr<T[], FreeMemory>;

// An array of `count` elements from std::malloc, uninitialised; null when memory runs out
// or `count` elements would not fit in a size_t.
template <typename T>
HeapArray<T> allocate_array(std::size_t count) {
    static_assert(std::is_trivial_v<T>);
    if (count > SIZE_MAX / sizeof(T)) return nullptr;
    return HeapArray<T>(static_cast<T*>(std::malloc(count * sizeof(T))));
}

}  // namespace strcrypt
