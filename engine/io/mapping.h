// Pages mapped from a file or made fresh, given back to the system when the
// mapping is dropped. Move-only.
#pragma once

#include <cstddef>

namespace engine {

class Mapping {
public:
    Mapping() = default;
    Mapping(Mapping&& o) noexcept;
    Mapping& operator=(Mapping&& o) noexcept;
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;
    ~Mapping();

    // The first `length` bytes of an open file, read-only; empty when it cannot be mapped.
    static Mapping of_file(int fd, std::size_t length);
    // Fresh zeroed pages to write; empty when the memory could not be had.
    static Mapping fresh(std::size_t length);

    void* data() const { return base_; }
    std::size_t length() const { return length_; }
    explicit operator bool() const { return base_ != nullptr; }
    // Gives back the pages wholly past `length` now, keeping the rest.
    void shrink_to(std::size_t length);

private:
    void release();
    void* base_ = nullptr;
    std::size_t length_ = 0;
};

}  // namespace engine
