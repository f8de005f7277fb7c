#pragma once

#include <QFrame>
#include <QHash>
#include <QList>
#include <QMap>

class QCheckBox;

namespace Zentrova {
namespace core {
namespace ui {

// A settings page of the table columns the merchant may show or hide: one
// box per column, four to a row, "全选" below them and a note under that.
// Each box's object name is its column as decimal text.
class ColumnChoicePage : public QFrame
{
    Q_OBJECT

public:
    // titles: the offered columns by identifier, placed in that order.
    ColumnChoicePage(const QMap<int, QString> &titles, const QString &note, int rowSpacing, QWidget *parent);

    // A column without a stored choice is shown, as on a first use.
    void ShowStored(const QHash<int, bool> &shown);
    // Each box's column and whether it is checked.
    QHash<int, bool> Choices() const;

signals:
    // The merchant clicked a box.
    void Edited();

private slots:
    void OnShowColumn(bool checked);
    void OnSelectedAll(bool checked);

private:
    void AddBox(int column, const QString &title);
    bool AllChecked() const;

    QList<QCheckBox *> m_boxes;
    QCheckBox *m_selectAll = nullptr;
};

} // namespace ui
} // namespace core
} // namespace Zentrova
