#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace Zentrova {
namespace test {

// Sends every logger's lines, from DEBUG up, to a file of its own as
// "<LEVEL> <logger> <message>", so a test can read what the program logged.
class LogCapture
{
public:
    LogCapture();

    bool IsValid() const { return m_valid; }
    QByteArray Text() const;
    // Whether a line of that level ("INFO", "ERROR") and logger holds text.
    bool Has(const QByteArray &level, const QByteArray &logger, const QString &text) const;
    // How many such lines there are.
    int Count(const QByteArray &level, const QByteArray &logger, const QString &text) const;

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};

} // namespace test
} // namespace Zentrova
