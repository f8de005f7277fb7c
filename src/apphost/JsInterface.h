#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

class QWebPage;

namespace Zentrova {
namespace Plugin {

// The page's command object, "JsInterface" in the documents of the plug-in's
// own origins: tzCallCmd hands the command to the host, which waits for the
// shell's reply and stores its result here before the call returns.
class JsInterface : public QObject
{
    Q_OBJECT

public:
    explicit JsInterface(QWebPage *page);

    void SetResult(const QString &result);

signals:
    void tzCallCmdSignal(const QString &sCmd);

public slots:
    QVariant tzCallCmd(const QString &sCmd);

private:
    QWebPage *m_page;
    QString m_result;
};

} // namespace Plugin
} // namespace Zentrova
