#include "common/utils/JsonBlockAllocator.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdlib>

namespace Zentrova {
namespace utils {

namespace {

// Enough for the pointers and 8-byte values of parse nodes.
constexpr size_t kAlignment = 8;
// Blocks double up to this size: a large reply then costs a few heap calls
// instead of one per kilobyte, and a small one still takes little.
constexpr size_t kMaxBlockSize = 1024 * 1024;

size_t AlignUp(size_t n)
{
    return (n + kAlignment - 1) & ~(kAlignment - 1);
}

} // namespace

// Header at the start of every block (16 bytes, so what follows stays
// aligned); the bytes handed out follow it.
struct JsonBlockAllocator::Block
{
    unsigned size; // bytes, header included
    unsigned used; // bytes handed out, header included
    Block *next;
};

JsonBlockAllocator::JsonBlockAllocator(size_t blockSize)
    : m_blockSize(blockSize)
{
}

JsonBlockAllocator::~JsonBlockAllocator()
{
    FreeAll();
}

void *JsonBlockAllocator::Alloc(size_t n)
{
    n = AlignUp(n);
    if (!m_head || m_head->size - m_head->used < n) {
        const size_t size = std::max(m_blockSize, n + sizeof(Block));
        auto *block = static_cast<Block *>(std::malloc(size));
        Q_CHECK_PTR(block);
        *block = Block{unsigned(size), unsigned(sizeof(Block)), m_head};
        m_head = block;
        m_blockSize = std::min(m_blockSize * 2, std::max(m_blockSize, kMaxBlockSize));
    }
    void *memory = reinterpret_cast<char *>(m_head) + m_head->used;
    m_head->used += unsigned(n);
    return memory;
}

void JsonBlockAllocator::FreeAll()
{
    while (m_head) {
        Block *next = m_head->next;
        std::free(m_head);
        m_head = next;
    }
}

} // namespace utils
} // namespace Zentrova
