#pragma once

#include <QWidget>

class QLabel;

namespace Zentrova {
namespace mainframe {

// The header of a message entry: read or unread icon, title, arrow and time.
// Any mouse button on it opens or closes the entry.
class MsgItemWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MsgItemWidget(QWidget *parent = nullptr);

    void SetRead(bool read);
    bool IsRead() const { return m_bRead; }
    // Elided to 280 pixels, shown as plain text; the tooltip holds it whole.
    void SetTitle(const QString &title);
    void SetTime(const QString &text);
    // The down arrow again.
    void SetCollapsed();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private slots:
    void OnClicked();

private:
    void SetupUi();
    void ShowArrow();

    QLabel *m_iconLabel = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_arrowLabel = nullptr;
    QLabel *m_timeLabel = nullptr;
    bool m_bCollapsed = true;
    bool m_bRead = false;
};

} // namespace mainframe
} // namespace Zentrova
