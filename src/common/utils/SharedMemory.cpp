/*
 * Passes short Latin-1 texts between processes through named shared memory blocks.
 * CreateSharedMemory creates or joins a block, keeps it attached in a process-wide table and puts
 * a starting text in it; reading and writing attach only for the length of a call and need a block
 * that already exists. The block's own lock guards its bytes, while the mutex guards the table.
 */
#include "common/utils/SharedMemory.h"

#include "common/utils/ZLog.h"

#include <QMutex>
#include <QSharedMemory>

#include <cstring>
#include <map>
#include <memory>

namespace Zentrova {
namespace utils {

namespace {

// The blocks this process created, kept attached until it ends so that they
// live as long as their creator.
class CreatedBlocks
{
public:
    QSharedMemory *Open(const QString &name)
    {
        QMutexLocker lock(&m_mutex);
        // A failed attempt leaves a null entry, so the next call with this name tries again.
        std::unique_ptr<QSharedMemory> &block = m_blocks[name];
        if (!block)
            block = Attach(name);
        return block.get();
    }

private:
    static std::unique_ptr<QSharedMemory> Attach(const QString &name)
    {
        auto block = std::make_unique<QSharedMemory>(name);
        // create fails when the block already exists, for instance from another process; attach
        // then joins it.
        if (block->create(kSharedMemorySize) || block->attach())
            return block;
        ZLOG_WARN("main", QStringLiteral("共享内存 %1 创建失败：%2").arg(name, block->errorString()));
        return nullptr;
    }

    QMutex m_mutex;
    std::map<QString, std::unique_ptr<QSharedMemory>> m_blocks;
};

CreatedBlocks &Created()
{
    static CreatedBlocks blocks;
    return blocks;
}

// The text and its zero byte must fit; a longer text would run past the block.
bool Fits(const QSharedMemory &block, const QByteArray &bytes)
{
    // Strictly less leaves room for the zero byte: "update" has 6 bytes and needs a block of at
    // least 7.
    return bytes.size() < qMin(block.size(), kSharedMemorySize);
}

bool Store(QSharedMemory &block, const QByteArray &bytes)
{
    if (!Fits(block, bytes) || !block.lock())
        return false;
    // QByteArray keeps a zero byte after its data, so size + 1 copies the terminator too.
    std::memcpy(block.data(), bytes.constData(), size_t(bytes.size()) + 1);
    block.unlock();
    return true;
}

} // namespace

void CreateSharedMemory(const QString &name)
{
    if (QSharedMemory *block = Created().Open(name))
        Store(*block, QByteArrayLiteral("update"));
}

QString ReadSharedMemory(const QString &name)
{
    QSharedMemory block(name);
    if (!block.attach(QSharedMemory::ReadOnly) || !block.lock())
        return QString();
    const int size = qMin(block.size(), kSharedMemorySize);
    const char *data = static_cast<const char *>(block.constData());
    // The search for the zero byte stops at size, so a block without one is still read within its
    // bounds.
    const QString text = QString::fromLatin1(data, int(qstrnlen(data, uint(size))));
    block.unlock();
    return text;
}

bool WriteSharedMemory(const QString &text, const QString &name)
{
    const QByteArray bytes = text.toLatin1();
    QSharedMemory block(name);
    if (!block.attach())
        return false;
    // Store makes the same check silently; doing it here first lets a text that is too long be
    // logged.
    if (!Fits(block, bytes)) {
        ZLOG_WARN("main", QStringLiteral("共享内存 %1 容纳不下 %2 字节的文本，未写入").arg(name).arg(bytes.size()));
        return false;
    }
    return Store(block, bytes);
}

} // namespace utils
} // namespace Zentrova
