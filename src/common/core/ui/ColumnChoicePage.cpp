/*
 * Builds a grid of check boxes from column identifiers and titles, and turns stored choices into
 * box states and back. A box carries its identifier only in its object name, which ShowStored and
 * Choices read back as a number. The slots hang on clicked, which setChecked does not emit, so the
 * select-all box and the column boxes can set each other without calling back.
 */
#include "common/core/ui/ColumnChoicePage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace Zentrova {
namespace core {
namespace ui {

namespace {

const int kBoxesPerRow = 4;

} // namespace

ColumnChoicePage::ColumnChoicePage(const QMap<int, QString> &titles, const QString &note, int rowSpacing,
                                   QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("ColumnPage"));
    setMouseTracking(true);
    auto *grid = new QGridLayout(this);
    grid->setVerticalSpacing(rowSpacing);
    for (auto it = titles.cbegin(); it != titles.cend(); ++it)
        AddBox(it.key(), it.value());
    // The first row below the boxes, rounded up: 9 boxes fill rows 0 to 2 and give 3, 8 boxes give
    // 2.
    const int row = (m_boxes.size() + kBoxesPerRow - 1) / kBoxesPerRow;
    m_selectAll = new QCheckBox(tr("全选"), this);
    m_selectAll->setObjectName(QStringLiteral("selectAll"));
    connect(m_selectAll, &QCheckBox::clicked, this, &ColumnChoicePage::Edited);
    connect(m_selectAll, &QCheckBox::clicked, this, &ColumnChoicePage::OnSelectedAll);
    grid->addWidget(m_selectAll, row, 0);
    // The empty row between takes the spare height and keeps the note at the bottom.
    grid->setRowStretch(row + 1, 1);
    auto *noteLabel = new QLabel(note, this);
    noteLabel->setObjectName(QStringLiteral("note"));
    grid->addWidget(noteLabel, row + 2, 0, 1, kBoxesPerRow);
    ShowStored({});
}

void ColumnChoicePage::AddBox(int column, const QString &title)
{
    auto *box = new QCheckBox(title, this);
    box->setObjectName(QString::number(column));
    connect(box, &QCheckBox::clicked, this, &ColumnChoicePage::Edited);
    connect(box, &QCheckBox::clicked, this, &ColumnChoicePage::OnShowColumn);
    // The constructor installs the grid before its first call of AddBox, so the cast holds.
    auto *grid = static_cast<QGridLayout *>(layout());
    // The size before appending is the new box's index: the sixth box has index 5 and goes to row
    // 1, column 1.
    grid->addWidget(box, m_boxes.size() / kBoxesPerRow, m_boxes.size() % kBoxesPerRow);
    m_boxes << box;
}

void ColumnChoicePage::ShowStored(const QHash<int, bool> &shown)
{
    for (QCheckBox *box : qAsConst(m_boxes))
        box->setChecked(shown.value(box->objectName().toInt(), true));
    m_selectAll->setChecked(AllChecked());
}

QHash<int, bool> ColumnChoicePage::Choices() const
{
    QHash<int, bool> choices;
    for (const QCheckBox *box : m_boxes)
        choices.insert(box->objectName().toInt(), box->isChecked());
    return choices;
}

bool ColumnChoicePage::AllChecked() const
{
    for (const QCheckBox *box : m_boxes) {
        if (!box->isChecked())
            return false;
    }
    return true;
}

void ColumnChoicePage::OnShowColumn(bool checked)
{
    // Unchecking one column settles the answer without a look at the others.
    m_selectAll->setChecked(checked && AllChecked());
}

void ColumnChoicePage::OnSelectedAll(bool checked)
{
    for (QCheckBox *box : qAsConst(m_boxes))
        box->setChecked(checked);
}

} // namespace ui
} // namespace core
} // namespace Zentrova
