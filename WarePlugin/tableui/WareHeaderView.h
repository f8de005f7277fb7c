#pragma once

#include <QHeaderView>
#include <QMap>
#include <QPoint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Zentrova {
namespace ware {

// The goods table's horizontal header: a label row that sorts on press and
// moves sections by dragging, and below it one filter edit per shown
// section. It only reports filter changes; the table filters.
class WareHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    static constexpr int kLabelHeight = 31;
    static constexpr int kEditHeight = 30;

    WareHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);
    ~WareHeaderView() override;

    // The header of the table's frozen part: its check-box section carries
    // the clear button instead of an edit.
    void SetFrozen(bool frozen);
    QMap<int, QLineEdit *> FilterEdits() const;
    void LayoutFilterEdits();
    // Empties every edit without reporting each one.
    void ClearFilters();
    QRect FilterEditRect(int logicalIndex) const;

signals:
    void FindEditTextChanged();
    void ClickClearFilters();

public slots:
    void OnSectionResized(int logicalIndex, int oldSize, int newSize);
    void OnSectionCountChanged(int oldCount, int newCount);
    void OnSectionMove(int logicalIndex, int oldVisualIndex, int newVisualIndex);
    void OnEditReturnPressed();
    void OnEditTextChanged(const QString &text);
    void OnLabelClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void LayoutSection(int visual);
    QLineEdit *FilterEdit(int logicalIndex);
    void PaintEmptyArea(QPainter &painter) const;
    // The section whose border lies under x (as the base class finds it), or -1.
    int BorderAt(int x) const;
    static bool IsFrozenColumn(int logicalIndex);
    void DragTo(const QPoint &pos);
    void ShowDragIndicator(int x);
    void EndPress();

    bool m_clearing = false;
    bool m_frozen = false;
    QMap<int, QLineEdit *> m_edits;
    QPushButton *m_clearButton = nullptr;
    // A press on a label: the section, where, and whether it became a drag.
    int m_pressed = -1;
    QPoint m_pressPos;
    bool m_moving = false;
    int m_target = -1;
    bool m_resizing = false;
    QLabel *m_dragIndicator = nullptr;
};

} // namespace ware
} // namespace Zentrova
