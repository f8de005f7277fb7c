#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace Zentrova {
namespace test {

// Receives what the program hands to the desktop's browser, once registered
// with QDesktopServices::setUrlHandler(scheme, &standIn, "Open").
class BrowserStandIn : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void Open(const QUrl &url);
};

} // namespace test
} // namespace Zentrova
