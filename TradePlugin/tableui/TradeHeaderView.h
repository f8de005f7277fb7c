#pragma once

#include <QHeaderView>
#include <QMap>
#include <QPoint>

class QLineEdit;
class QPushButton;

namespace Zentrova {
namespace trade {

// The order list's horizontal header: a title band that reports a press as
// a click at once and moves sections by dragging (column 0 stays first), and
// below it one filter edit per shown section with a button that clears them
// all. It only reports filter changes; the view filters.
class TradeHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    static constexpr int kTitleHeight = 31;
    static constexpr int kEditHeight = 30;

    TradeHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);
    ~TradeHeaderView() override;

    QMap<int, QLineEdit *> GetFilterEdits() const;
    QRect FilterEditRect(int logicalIndex) const;
    QPushButton *ClearButton() const { return m_clearButton; }
    void LayoutFilterEdits();

signals:
    void FindEditTextChanged();

public slots:
    // Empties every filter and reports one change.
    void OnLabelClicked();

protected slots:
    void OnSectionResized(int logicalIndex, int oldSize, int newSize);
    void OnSectionCountChanged(int oldCount, int newCount);
    void OnSectionMove(int logicalIndex, int oldVisualIndex, int newVisualIndex);
    void OnEditReturnPressed();
    void OnEditTextChanged(const QString &text);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void LayoutSection(int visual);
    QLineEdit *FilterEdit(int logicalIndex);
    void PaintEmptyArea(QPainter &painter) const;
    // Near a section's border, where a press resizes.
    bool OnGrip(int x) const;
    // A move that would shift column 0 or take its place.
    bool MovesFirstColumn(const QPoint &pos) const;

    bool m_clearing = false;
    QMap<int, QLineEdit *> m_edits;
    QPushButton *m_clearButton = nullptr;
    // A press on a title: the section and where, or a press on a border.
    int m_pressed = -1;
    QPoint m_pressPos;
    bool m_resizing = false;
};

} // namespace trade
} // namespace Zentrova
