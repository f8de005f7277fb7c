#pragma once

#include <QWidget>

namespace Zentrova {
namespace mainframe {

class MsgHeaderCell;

// The header of a message entry: read or unread icon, title, arrow and time,
// in a row as labels would stand, painted by the header itself. Any mouse
// button on it opens or closes the entry; over the title its tooltip shows
// the whole title.
class MsgItemWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MsgItemWidget(QWidget *parent = nullptr);

    void SetRead(bool read);
    bool IsRead() const { return m_bRead; }
    // Elided to 280 pixels, shown as plain text.
    void SetTitle(const QString &title);
    void SetTime(const QString &text);
    // The down arrow again.
    void SetCollapsed();

    // What the header shows, and where.
    const MsgHeaderCell &IconCell() const { return *m_icon; }
    const MsgHeaderCell &TitleCell() const { return *m_title; }
    const MsgHeaderCell &ArrowCell() const { return *m_arrow; }
    const MsgHeaderCell &TimeCell() const { return *m_time; }

signals:
    void clicked();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void OnClicked();

private:
    void SetupUi();
    MsgHeaderCell *NewCell();
    void CellsChanged();
    void ShowArrow();
    bool ShowTitleToolTip(const QPoint &pos, const QPoint &globalPos);

    MsgHeaderCell *m_icon = nullptr;
    MsgHeaderCell *m_title = nullptr;
    MsgHeaderCell *m_arrow = nullptr;
    MsgHeaderCell *m_time = nullptr;
    QString m_titleToolTip;
    bool m_bCollapsed = true;
    bool m_bRead = false;
};

} // namespace mainframe
} // namespace Zentrova
