#pragma once

#include <QObject>
#include <QString>

namespace Zentrova {
namespace Plugin {

// The web dialog's script object "JsCallFuntions": a page of ours asks the
// shell through it to open an address in the desktop's browser.
class JsCallFuntions : public QObject
{
    Q_OBJECT

public:
    JsCallFuntions() = default;

public slots:
    // Only http and https addresses leave for the browser.
    void PayOutLink(QString sUrl);
};

} // namespace Plugin
} // namespace Zentrova
