#pragma once

#include <QDateTime>
#include <QWidget>

class QLabel;

namespace Zentrova {
namespace mainframe {

class MsgItemWidget;

// One message of the centre's page: a header and, below it, the details,
// hidden until the header is clicked. The first opening marks it read.
class MsgItem : public QWidget
{
    Q_OBJECT

public:
    explicit MsgItem(QWidget *parent = nullptr);

    void SetId(quint64 id) { m_nId = id; }
    quint64 Id() const { return m_nId; }
    void SetRead(bool read);
    void SetTitle(const QString &title);
    void SetTime(const QDateTime &time);
    // Rich text; its links open in the browser when they are web addresses.
    void SetContent(const QString &html);
    const QString &Content() const { return m_content; }
    void Collapse();
    bool IsExpanded() const { return m_bExpanded; }

signals:
    void read(quint64 nId);
    void clicked();

public slots:
    void OnShowDetails();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void SetupUi();
    void SetupDetails();
    void ShowContent();

    quint64 m_nId = 0;
    bool m_bExpanded = false;
    QString m_content;
    MsgItemWidget *m_header = nullptr;
    QWidget *m_details = nullptr;
    QLabel *m_ContentLabel = nullptr;
};

} // namespace mainframe
} // namespace Zentrova
