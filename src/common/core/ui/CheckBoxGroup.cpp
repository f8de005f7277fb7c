/*
 * Keeps a select-all box, an invert box and the member boxes in step through their stateChanged
 * signals. A member's change makes OnStateChanged recompute the select-all box, and a change of
 * the select-all box is written to the members. Writes that would otherwise come back to the group
 * go through SetQuietly; the invert pass sets its boxes openly, since it needs OnStateChanged to
 * run.
 */
#include "common/core/ui/CheckBoxGroup.h"

#include <QCheckBox>

namespace Zentrova {
namespace core {
namespace ui {

CheckBoxGroup::CheckBoxGroup(QCheckBox *all, QCheckBox *invert, QObject *parent)
    : QObject(parent)
    , m_all(all)
    , m_invert(invert)
{
    connect(m_all, &QCheckBox::stateChanged, this, &CheckBoxGroup::OnSelectAll);
    connect(m_invert, &QCheckBox::stateChanged, this, &CheckBoxGroup::OnSelectInvert);
}

void CheckBoxGroup::Add(QCheckBox *box)
{
    m_boxes << box;
    connect(box, &QCheckBox::stateChanged, this, &CheckBoxGroup::OnStateChanged);
}

void CheckBoxGroup::Remove(QCheckBox *box)
{
    m_boxes.removeOne(box);
    disconnect(box, &QCheckBox::stateChanged, this, &CheckBoxGroup::OnStateChanged);
}

QStringList CheckBoxGroup::CheckedTexts() const
{
    QStringList texts;
    for (const QCheckBox *box : m_boxes) {
        if (box->isChecked())
            texts << box->text();
    }
    return texts;
}

void CheckBoxGroup::OnSelectAll(int state)
{
    for (QCheckBox *box : qAsConst(m_boxes))
        SetQuietly(box, Qt::CheckState(state), &CheckBoxGroup::OnStateChanged);
    SetQuietly(m_invert, Qt::Unchecked, &CheckBoxGroup::OnSelectInvert);
}

// "全选" follows through OnStateChanged, box by box.
void CheckBoxGroup::OnSelectInvert(int)
{
    for (QCheckBox *box : qAsConst(m_boxes))
        box->setCheckState(box->isChecked() ? Qt::Unchecked : Qt::Checked);
}

void CheckBoxGroup::OnStateChanged(int)
{
    // One member short of Qt::Checked is enough: checked, checked, unchecked gives an unchecked
    // select-all box.
    bool all = true;
    for (const QCheckBox *box : qAsConst(m_boxes))
        all = all && box->checkState() == Qt::Checked;
    const Qt::CheckState wanted = all ? Qt::Checked : Qt::Unchecked;
    if (m_all->checkState() != wanted)
        SetQuietly(m_all, wanted, &CheckBoxGroup::OnSelectAll);
}

void CheckBoxGroup::SetQuietly(QCheckBox *box, Qt::CheckState state, void (CheckBoxGroup::*slot)(int))
{
    // Only this one connection is taken down, so other receivers of the box still hear the change,
    // which blocking its signals would prevent. The box must already be connected to the slot,
    // because the connect below is made in any case.
    disconnect(box, &QCheckBox::stateChanged, this, slot);
    box->setCheckState(state);
    connect(box, &QCheckBox::stateChanged, this, slot);
}

} // namespace ui
} // namespace core
} // namespace Zentrova
