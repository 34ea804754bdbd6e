#include "base/ByteBuffer.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <sys/mman.h>

namespace tasquelo {

namespace {

constexpr std::size_t HugePage = std::size_t{2} << 20;
// Below this the allocator's own memory does well enough.
constexpr std::size_t MappedFrom = 4 * HugePage;

// `size` bytes (a multiple of HugePage) aligned on a huge page, so that the
// whole room can be given huge pages; nullptr when the system refuses.
char* MapHugeAligned(std::size_t size)
{
    void* mapped = ::mmap(nullptr, size + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + HugePage - 1) & ~(std::uintptr_t{HugePage} - 1);
    // Give back what lies before and after the aligned room.
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    const std::size_t after = HugePage - (aligned - start);
    if (after > 0)
        ::munmap(reinterpret_cast<char*>(aligned) + size, after);
    // Only a hint: without huge pages the room works the same, only slower.
    ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<char*>(aligned);
}

// Moves the pages of the mapped room `from` of `size` bytes to the start of
// the larger mapped room `to`, which then holds their bytes; false when the
// system cannot. A line longer than a chunk grows its room again and again:
// copying it would hold it twice at once, and cost a pass over it each time.
bool MovePages(char* from, std::size_t size, char* to)
{
    return ::mremap(from, size, size, MREMAP_MAYMOVE | MREMAP_FIXED, to) != MAP_FAILED;
}

} // namespace

ByteBuffer::~ByteBuffer()
{
    Release();
}

void ByteBuffer::Reserve(std::size_t size, std::size_t keep)
{
    if (size <= size_)
        return;
    std::size_t newSize = size > 2 * size_ ? size : 2 * size_;
    char* grown = nullptr;
    std::size_t mapped = 0;
    if (newSize >= MappedFrom) {
        newSize = (newSize + HugePage - 1) & ~(HugePage - 1);
        grown = MapHugeAligned(newSize);
        if (grown == nullptr)
            throw std::bad_alloc();
        mapped = newSize;
    } else {
        grown = new char[newSize]; // left uninitialized on purpose
    }
    if (keep > 0 && mapped_ > 0 && mapped > 0 && MovePages(bytes_, mapped_, grown)) {
        // Nothing is left mapped where the room was.
        bytes_ = nullptr;
        mapped_ = 0;
    } else if (keep > 0) {
        std::memcpy(grown, bytes_, keep);
    }
    Release();
    bytes_ = grown;
    size_ = newSize;
    mapped_ = mapped;
}

void ByteBuffer::Release()
{
    if (mapped_ > 0)
        ::munmap(bytes_, mapped_);
    else
        delete[] bytes_;
    bytes_ = nullptr;
    size_ = 0;
    mapped_ = 0;
}

} // namespace tasquelo
