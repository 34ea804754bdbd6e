#pragma once

#include <cstddef>

namespace tasquelo {

// Room for bytes that are always written before they are read. Unlike a
// std::string, growing it neither zero-fills nor touches the new room, so a
// buffer sized for the worst case (a line's reading may take twice its bytes)
// costs memory only for the bytes actually written into it. Rooms of several
// megabytes (a line that long is rare) are asked of the system in huge pages:
// touching fresh memory 4 KB at a time would cost more than reading the line.
class ByteBuffer {
public:
    ByteBuffer() = default;
    ~ByteBuffer();
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;

    char* Data() { return bytes_; }
    const char* Data() const { return bytes_; }
    std::size_t Size() const { return size_; }

    // Makes room for at least `size` bytes, keeping the first `keep`. The
    // room at least doubles when it grows, so that a buffer grown a chunk at
    // a time copies each byte a bounded number of times. Throws
    // std::bad_alloc when the memory cannot be had.
    void Reserve(std::size_t size, std::size_t keep = 0);
    void Release();

private:
    char* bytes_ = nullptr;
    std::size_t size_ = 0;
    std::size_t mapped_ = 0; // bytes mapped from the system; 0 when from new[]
};

} // namespace tasquelo
