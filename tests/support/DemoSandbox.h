#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QVariant>

namespace Zentrova {
namespace test {

// The sandbox program as make demo starts it, over an application folder of
// the test's; ended when this object goes.
class DemoSandbox
{
public:
    ~DemoSandbox();

    // Waits until the sandbox says it is ready (or ends); answers what it
    // printed up to then. model: the merchant's user type, the sandbox's own
    // when empty.
    QByteArray Start(const QString &appDir, const QByteArray &model = QByteArray());
    void Stop();
    // What it printed since Start or the last call.
    QByteArray ReadOutput();
    // One value of the demo merchant's order database in appDir.
    static QVariant OrderDbValue(const QString &appDir, const QString &sql);

private:
    QProcess m_process;
};

} // namespace test
} // namespace Zentrova
