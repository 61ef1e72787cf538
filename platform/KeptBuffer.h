#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Poisons and unpoisons under the address sanitizer; nothing in other builds.
#include <sanitizer/asan_interface.h>

namespace ui {

// The room of a byte buffer its owner dropped, kept to be filled again by the next one
// (a large buffer allocated anew has every page touched fresh, which in a sanitized build
// costs more than what fills it). The one rule for every kept buffer: while kept, its
// bytes are poisoned, so a stale pointer into it is still caught; it is unpoisoned as it
// is handed out and before it is freed.
class KeptBuffer {
public:
    KeptBuffer() = default;
    // Keeps `bytes`' room, emptied.
    explicit KeptBuffer(std::vector<std::uint8_t>&& bytes) noexcept : bytes_(std::move(bytes)) {
        bytes_.clear();
        ASAN_POISON_MEMORY_REGION(bytes_.data(), bytes_.capacity());
    }
    KeptBuffer(KeptBuffer&& other) noexcept : bytes_(std::move(other.bytes_)) {}
    KeptBuffer& operator=(KeptBuffer&& other) noexcept {
        if (this != &other) {
            Unpoison();
            bytes_ = std::move(other.bytes_);
        }
        return *this;
    }
    KeptBuffer(const KeptBuffer&) = delete;
    KeptBuffer& operator=(const KeptBuffer&) = delete;
    ~KeptBuffer() { Unpoison(); }

    std::size_t Capacity() const { return bytes_.capacity(); }
    // The buffer, empty, with its room usable again; this keeps nothing after.
    std::vector<std::uint8_t> Take() noexcept {
        Unpoison();
        return std::exchange(bytes_, {});
    }

private:
    void Unpoison() noexcept { ASAN_UNPOISON_MEMORY_REGION(bytes_.data(), bytes_.capacity()); }
    std::vector<std::uint8_t> bytes_;
};

}  // namespace ui
