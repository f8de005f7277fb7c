#pragma once

#include <cstddef>

namespace Zentrova {
namespace utils {

// Hands out memory from a chain of heap blocks and frees it only all at once,
// so that a JSON reply's nodes cost no heap call each.
class JsonBlockAllocator
{
public:
    // The first block has blockSize bytes, each further one twice its
    // predecessor's up to a megabyte.
    explicit JsonBlockAllocator(size_t blockSize);
    ~JsonBlockAllocator();

    void *Alloc(size_t n);
    void FreeAll();

private:
    JsonBlockAllocator(const JsonBlockAllocator &) = delete;
    JsonBlockAllocator &operator=(const JsonBlockAllocator &) = delete;

    struct Block;

    Block *m_head = nullptr;
    size_t m_blockSize;
};

} // namespace utils
} // namespace Zentrova
