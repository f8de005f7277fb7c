#pragma once

#include "support/WareDbEnv.h"

#include <QByteArray>
#include <QProcess>
#include <QScopedPointer>
#include <QString>
#include <QTemporaryDir>

namespace Zentrova {
namespace test {

// The sandbox program as make demo starts it, on an application folder of
// its own with the built configuration, and the goods plug-in's requests and
// databases pointed at it. Ended with this object.
class WareSandbox
{
public:
    WareSandbox() = default;
    ~WareSandbox();

    // flashSale: the sandbox's merchant and the plug-in's user are a flash-sale shop.
    bool Start(bool flashSale = false);
    // Reads the sandbox's output until it holds text; false after twenty seconds.
    bool WaitForOutput(const QByteArray &text);
    const QByteArray &Output() const { return m_output; }
    QString AppDir() const { return m_appDir; }
    WareDbEnv &Db() { return *m_db; }

private:
    bool StartProcess(bool flashSale);
    void PointTheGoodsPlugin(bool flashSale);

    QTemporaryDir m_root;
    QString m_appDir;
    QProcess m_process;
    QByteArray m_output;
    QScopedPointer<WareDbEnv> m_db;
};

} // namespace test
} // namespace Zentrova
