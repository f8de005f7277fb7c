#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Zentrova {
namespace handover {

// The login request a launcher hands to the shell travels through a pipe that
// becomes the shell's standard input: on the shell's command line every local
// user could read it for the shell's whole life.
class HandOverPipe
{
public:
    // The shell's first argument when the request waits on its standard input.
    static QByteArray Option();
    // Larger requests are refused: a real one is a few hundred bytes, and the
    // whole of it fits the pipe before the shell reads.
    static constexpr int kMaxSize = 16384;

    // Starts program, detached, with Option() before the arguments and the
    // request as its standard input. False when the request is empty or too
    // large, or the pipe or the start failed.
    static bool StartDetached(const QString &program, const QStringList &arguments, const QByteArray &request);

    // The request read from fd up to its end; empty when it is larger than
    // kMaxSize, the read failed or no end came within timeoutMs.
    static QByteArray Read(int fd, int timeoutMs);
};

} // namespace handover
} // namespace Zentrova
