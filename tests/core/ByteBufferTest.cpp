// Growing a buffer keeps what it held, whether its room comes from the
// allocator or is mapped from the system and moved page by page.

#include "base/ByteBuffer.h"

#include <gtest/gtest.h>

#include <cstddef>

using namespace tasquelo;

namespace {

constexpr std::size_t MB = std::size_t{1} << 20;

char ByteAt(std::size_t pos)
{
    return static_cast<char>(pos * 7 % 251);
}

} // namespace

TEST(ByteBuffer, GrowingKeepsTheBytesAskedToKeep)
{
    struct Case {
        std::size_t first;
        std::size_t grown;
        std::size_t keep;
    };
    const Case cases[] = {
        // clang-format off
        {1000, 3000, 1000},            // allocated, then allocated
        {1 * MB, 9 * MB, 1 * MB},      // allocated, then mapped
        {9 * MB, 17 * MB, 9 * MB},     // mapped, then mapped: its pages moved
        {9 * MB, 40 * MB, 5 * MB + 3}, // the same, only a part kept
        {12 * MB, 13 * MB, 12 * MB},   // a little more: the room doubles
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " -> " << c.grown << ", keeping " << c.keep);
        ByteBuffer buffer;
        buffer.Reserve(c.first);
        for (std::size_t i = 0; i < c.first; ++i)
            buffer.Data()[i] = ByteAt(i);
        buffer.Reserve(c.grown, c.keep);
        ASSERT_GE(buffer.Size(), c.grown);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < c.keep; ++i)
            differing += buffer.Data()[i] != ByteAt(i) ? 1u : 0u;
        EXPECT_EQ(differing, 0u);
        // The whole new room is there to be written, past the bytes kept too.
        for (std::size_t i = c.keep; i < buffer.Size(); i += 4096)
            buffer.Data()[i] = 1;
        buffer.Data()[buffer.Size() - 1] = 1;
        EXPECT_EQ(buffer.Data()[c.keep / 2], ByteAt(c.keep / 2));
    }
}
