#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

class QCheckBox;

namespace Zentrova {
namespace core {
namespace ui {

// Column boxes under a "全选" and a "反选" box: "全选" sets every box,
// every change of "反选" turns every box over once, and "全选" follows the
// boxes. The boxes this group sets itself don't report back to it, so no
// change runs in a circle.
class CheckBoxGroup : public QObject
{
    Q_OBJECT

public:
    CheckBoxGroup(QCheckBox *all, QCheckBox *invert, QObject *parent);

    void Add(QCheckBox *box);
    void Remove(QCheckBox *box);
    const QList<QCheckBox *> &Boxes() const { return m_boxes; }
    QStringList CheckedTexts() const;

private slots:
    void OnSelectAll(int state);
    void OnSelectInvert(int state);
    void OnStateChanged(int state);

private:
    void SetQuietly(QCheckBox *box, Qt::CheckState state, void (CheckBoxGroup::*slot)(int));

    QCheckBox *m_all;
    QCheckBox *m_invert;
    QList<QCheckBox *> m_boxes;
};

} // namespace ui
} // namespace core
} // namespace Zentrova
