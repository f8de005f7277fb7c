#pragma once

#include <QString>

namespace Zentrova {
namespace utils {

// A named block of 1024 bytes that holds one zero-terminated Latin-1 text,
// passed between the shell and the web plug-in host. The two sides take
// turns, so the block carries the command one way and the answer the other.
constexpr int kSharedMemorySize = 1024;

// Creates the block (or opens an existing one of that name) and writes "update".
// The block stays open until the process ends.
void CreateSharedMemory(const QString &name);
// The text up to the first zero byte; empty when no block has that name.
QString ReadSharedMemory(const QString &name);
// Writes the text as Latin-1 ("?" for other characters) with its zero byte.
// Refuses a text that does not fit the block with its zero and a name without
// a block; returns whether the text was written.
bool WriteSharedMemory(const QString &text, const QString &name);

} // namespace utils
} // namespace Zentrova
