#include "platform/basicexcel/BiffSharedStrings.h"

#include "platform/basicexcel/BiffContinuedData.h"

namespace Zentrova {
namespace excel {

namespace {

// The least a shared string takes: its length and its option byte.
const int kLeastStringBytes = 3;

// Counted in the word itself: the compiler's builtin is a library call on a
// processor it may not assume has the instruction.
int MarksIn(quint64 word)
{
    word -= (word >> 1) & 0x5555555555555555ull;
    word = (word & 0x3333333333333333ull) + ((word >> 2) & 0x3333333333333333ull);
    word = (word + (word >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return int((word * 0x0101010101010101ull) >> 56);
}

} // namespace

bool BiffSharedStrings::Open(BiffRecords &records)
{
    Clear();
    if (records.Size() < 8)
        return false;
    const quint32 count = records.U32(4);
    if (count > BiffContinuedData(records, 8).Remaining() / kLeastStringBytes)
        return false;
    m_count = count;
    m_marks.fill(0, int((qint64(count) + 63) / 64));
    return true;
}

bool BiffSharedStrings::IsWanted(quint32 index) const
{
    return m_marks.at(int(index / 64)) >> (index % 64) & 1;
}

void BiffSharedStrings::IndexMarks()
{
    m_marksBefore.resize(m_marks.size());
    quint32 before = 0;
    for (int i = 0; i < m_marks.size(); ++i) {
        m_marksBefore[i] = before;
        before += quint32(MarksIn(m_marks.at(i)));
    }
    m_strings.resize(int(before));
}

// Strings after the last one marked are not even stepped over.
bool BiffSharedStrings::Read(const QByteArray &stream, qint64 offset)
{
    IndexMarks();
    if (m_strings.isEmpty())
        return true;
    BiffRecords records(stream);
    records.Seek(offset);
    if (!records.Next() || records.Id() != kBiffSst)
        return false;
    BiffContinuedData data(records, 8);
    int read = 0;
    for (quint32 i = 0; read < m_strings.size(); ++i) {
        const bool wanted = IsWanted(i);
        if (!(wanted ? data.ReadString(m_strings[read]) : data.SkipString()))
            return false;
        read += wanted;
    }
    return true;
}

// One read of the string's mark word answers both whether it was read and
// how many read strings come before it.
const BiffString *BiffSharedStrings::At(quint32 index) const
{
    if (index >= m_count)
        return nullptr;
    const int word = int(index / 64);
    const quint64 bit = quint64(1) << (index % 64);
    const quint64 marks = m_marks.at(word);
    if (!(marks & bit))
        return nullptr;
    return &m_strings.at(int(m_marksBefore.at(word)) + MarksIn(marks & (bit - 1)));
}

void BiffSharedStrings::Clear()
{
    m_count = 0;
    m_marks.clear();
    m_marksBefore.clear();
    m_strings.clear();
}

} // namespace excel
} // namespace Zentrova
