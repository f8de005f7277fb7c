#pragma once

#include "platform/basicexcel/BiffRecords.h"
#include "platform/basicexcel/BiffString.h"

#include <QVector>

namespace Zentrova {
namespace excel {

// The workbook's table of shared strings, holding only the strings that cells
// name: a table may announce millions of strings of three bytes each, which
// cost far more held than they take in the file. The cells that name a string
// are marked first, then the table is read once up to the last one marked.
class BiffSharedStrings
{
public:
    // Takes the count of the SST record records stands on and steps over its
    // CONTINUE records; false when that many strings cannot fit its bytes.
    bool Open(BiffRecords &records);
    // Inline, as the walk over the stream calls it for every text cell.
    void Want(quint32 index)
    {
        if (index < m_count)
            m_marks[int(index / 64)] |= quint64(1) << (index % 64);
    }
    // Reads the marked strings from the SST record at offset of stream.
    bool Read(const QByteArray &stream, qint64 offset);
    // The string at index, null for one that was not marked or read.
    const BiffString *At(quint32 index) const;
    void Clear();

private:
    void IndexMarks();
    bool IsWanted(quint32 index) const;

    quint32 m_count = 0;
    // One bit per string of the table, and the marks before each word.
    QVector<quint64> m_marks;
    QVector<quint32> m_marksBefore;
    QVector<BiffString> m_strings;
};

} // namespace excel
} // namespace Zentrova
