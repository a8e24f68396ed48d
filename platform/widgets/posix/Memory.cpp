#include "platform/widgets/posix/Memory.h"

#include <pthread.h>
#include <sys/mman.h>

namespace quendal::posix {

bool CanMapMore(std::size_t bytes) noexcept {
    // Writable, so that it counts against the data limit as well as the address space; never
    // written, so that no page is ever made.
    void* probe = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (probe == MAP_FAILED) {
        return false;
    }
    (void)munmap(probe, bytes);
    return true;
}

std::size_t NewThreadStackSize() noexcept {
    constexpr std::size_t Fallback = std::size_t{8} << 20U; // glibc's under the usual limit
    pthread_attr_t defaults;
    if (pthread_getattr_default_np(&defaults) != 0) {
        return Fallback;
    }
    std::size_t size = 0;
    const bool known = pthread_attr_getstacksize(&defaults, &size) == 0 && size > 0;
    (void)pthread_attr_destroy(&defaults);
    return known ? size : Fallback;
}

} // namespace quendal::posix
