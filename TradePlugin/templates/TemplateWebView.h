#pragma once

#include <QString>
#include <QWebView>

namespace Zentrova {
namespace trade {

// The download browser's view of the template page, without context menu.
// QtWebKit hands a "qxva://" link's navigation over with its Base64 payload
// lost or lower-cased, so a download link is read from the anchor itself:
// the one under the pointer for a click, the focused one for Enter.
class TemplateWebView : public QWebView
{
    Q_OBJECT

public:
    explicit TemplateWebView(QWidget *parent);

signals:
    // href: the download link as the anchor holds it.
    void QxvaLinkActivated(const QString &href);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The download link under the pointer; empty when there is none.
    QString QxvaLinkAt(const QPoint &pos) const;
    QString FocusedQxvaLink() const;

    QString m_pressedLink;
};

} // namespace trade
} // namespace Zentrova
