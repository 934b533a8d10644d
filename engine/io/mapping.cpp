/*
 * Holds pages obtained from mmap and returns them with munmap. Moving empties the source, so a
 * range has one owner and is unmapped once; a failed or zero-length request yields an empty
 * mapping rather than an error.
 */
#include "engine/io/mapping.h"

#include <sys/mman.h>
#include <unistd.h>

#include <utility>

namespace engine {

Mapping::Mapping(Mapping&& o) noexcept
    : base_(std::exchange(o.base_, nullptr)), length_(std::exchange(o.length_, 0)) {}

Mapping& Mapping::operator=(Mapping&& o) noexcept {
    if (this != &o) {
        release();
        base_ = std::exchange(o.base_, nullptr);
        length_ = std::exchange(o.length_, 0);
    }
    return *this;
}

Mapping::~Mapping() {
    release();
}

Mapping Mapping::of_file(int fd, std::size_t length) {
    Mapping out;
    if (length == 0) return out;
    void* p = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
    if (p == MAP_FAILED) return out;
    out.base_ = p;
    out.length_ = length;
    return out;
}

Mapping Mapping::fresh(std::size_t length) {
    Mapping out;
    if (length == 0) return out;
    void* p = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return out;
    out.base_ = p;
    out.length_ = length;
    return out;
}

void Mapping::shrink_to(std::size_t length) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // munmap works on whole pages, so the cut is rounded up. With 4096-byte pages, shrinking to
    // 5000 keeps 8192 bytes; a mapping of 8000 bytes is then left as it was.
    const std::size_t kept = (length + page - 1) / page * page;
    if (!base_ || kept >= length_) return;
    munmap(static_cast<char*>(base_) + kept, length_ - kept);
    length_ = kept;
}

void Mapping::release() {
    if (base_) munmap(base_, length_);
    base_ = nullptr;
    length_ = 0;
}

}  // namespace engine
