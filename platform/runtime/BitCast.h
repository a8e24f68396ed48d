#pragma once
// std::bit_cast where the standard library has it. The libc++ of Debian's
// WebAssembly toolchain does not; a copy of the bytes is the same conversion.

#include <bit>
#include <cstring>
#include <type_traits>

namespace quendal {

/** @brief The object representation of from, read as a To of the same size. */
template <class To, class From> To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From));
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
#endif
}

} // namespace quendal
