/*
 * Carries column layouts between stored records and a table header. Records name columns by
 * logical index, while their order is the visual one. The forced-hidden columns steer both
 * directions, so they are to be set before applying or reading.
 */
#include "common/core/ui/StoredColumnLayout.h"

#include <QHash>
#include <QHeaderView>

namespace Zentrova {
namespace core {
namespace ui {

namespace {

using zentrova::settings::_tagColumnInfo;

const int kFallbackWidth = 100;

} // namespace

StoredColumnLayout::StoredColumnLayout(QHeaderView *header)
    : m_header(header)
{
}

void StoredColumnLayout::SetForcedHidden(const QList<int> &columns, bool keepStoredChoice)
{
    m_forcedHidden = columns;
    m_keepStoredChoice = keepStoredChoice;
}

void StoredColumnLayout::ApplyRecord(int visual, const _tagColumnInfo &record, bool resizeAll) const
{
    if (record.column < 0 || record.column >= m_header->count())
        return;
    m_header->moveSection(m_header->visualIndex(record.column), visual);
    const bool hidden = m_forcedHidden.contains(record.column) || !record.visible;
    // A hidden section reports size 0, so this also catches a column about to be shown again.
    // Resizing it while hidden sets the width it gets once shown.
    if (resizeAll || (!hidden && m_header->sectionSize(record.column) <= 0))
        m_header->resizeSection(record.column, ShownWidth(record.width));
    m_header->setSectionHidden(record.column, hidden);
}

StoredColumnLayout::Layout StoredColumnLayout::Read(const Layout &stored) const
{
    QHash<int, _tagColumnInfo> records;
    for (const _tagColumnInfo &record : stored)
        records.insert(record.column, record);
    Layout layout;
    for (int visual = 0; visual < m_header->count(); ++visual) {
        const int column = m_header->logicalIndex(visual);
        const bool known = records.contains(column);
        if (!m_header->isSectionHidden(column))
            layout << _tagColumnInfo(column, m_header->sectionSize(column), true);
        else if (m_keepStoredChoice && m_forcedHidden.contains(column))
            layout << (known ? records.value(column) : _tagColumnInfo(column, kFallbackWidth, true));
        else
            layout << _tagColumnInfo(column, known ? records.value(column).width : kFallbackWidth, false);
    }
    return layout;
}

int StoredColumnLayout::ShownWidth(int storedWidth)
{
    return storedWidth > 0 ? storedWidth : kFallbackWidth;
}

} // namespace ui
} // namespace core
} // namespace Zentrova
