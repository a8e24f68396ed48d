#pragma once
// The process's floating-point convention: x87 extended precision, round to
// nearest (ties to even). Invalid operation, division by zero and overflow are
// errors; denormal operands, underflow and inexact results are silent. The
// errors are detected by explicit checks and raised as exceptions, so every
// x87 exception stays masked here, and an error flag is never left set.
// Processors without an x87 compute the extended format in software, which
// always follows the convention; there only the C library's flags are kept.

#include <cstdint>

namespace quendal {

/** @brief The x87 control word in force: all exceptions masked, 64-bit significand, nearest. */
inline constexpr std::uint16_t ConventionControlWord = 0x137F;

/** @brief Establishes the convention on the calling thread: control word, clear flags. */
void SetFpuConvention() noexcept;

/** @brief Clears any x87 or SSE error flag (invalid, zero divide, overflow) that is set,
 *  keeping the control word. */
void ClearFpuFlags() noexcept;

/** @brief Clears every x87 and SSE exception flag and reloads the control word. */
void ResetFpuState() noexcept;

/** @brief The calling thread's current x87 control word (the convention's without an x87). */
std::uint16_t Get8087CW() noexcept;

/** @brief True when an x87 or SSE error flag (invalid, zero divide, overflow) is set. */
bool FpuErrorFlagsPending() noexcept;

/** @brief Runs a block with every x87 exception masked; on leaving, clears the error flags
 *  and restores the control word found on entry. */
class FpuQuietScope {
public:
    FpuQuietScope() noexcept;
    ~FpuQuietScope();
    FpuQuietScope(const FpuQuietScope&) = delete;
    FpuQuietScope& operator=(const FpuQuietScope&) = delete;

private:
    [[maybe_unused]] std::uint16_t savedControlWord_; // only an x87 has a word to restore
};

} // namespace quendal
