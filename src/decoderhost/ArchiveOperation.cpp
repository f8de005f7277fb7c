#include "decoderhost/ArchiveOperation.h"

#include "base/LineLog.h"
#include "platform/sevenzip/ArchiveWire.h"
#include "platform/sevenzip/CArchiveExtractCallback.h"

#include <QStringList>

#include <cstdio>

#include <unistd.h>

namespace Zentrova {
namespace decoderhost {

namespace {

// The unpacking's lines, answered to the program, which logs them.
class KeptLines : public base::LineLog
{
public:
    void Info(const char *, int, const char *, const QString &text) const override { m_lines << text; }
    QByteArray Text() const { return m_lines.join(QLatin1Char('\n')).toUtf8(); }

private:
    mutable QStringList m_lines;
};

// The engine client marks its steps on the standard output, which is the
// host's answer pipe: they go to its standard error meanwhile.
class StandardOutputAside
{
public:
    StandardOutputAside()
        : m_saved(dup(STDOUT_FILENO))
    {
        std::fflush(stdout);
        dup2(STDERR_FILENO, STDOUT_FILENO);
    }
    ~StandardOutputAside()
    {
        std::fflush(stdout);
        dup2(m_saved, STDOUT_FILENO);
        close(m_saved);
    }
    StandardOutputAside(const StandardOutputAside &) = delete;
    StandardOutputAside &operator=(const StandardOutputAside &) = delete;

private:
    const int m_saved;
};

} // namespace

void AnswerUnpack(QByteArray &body, boundedhost::HostAnswer &answer)
{
    archive::ArchiveWire::Request request;
    KeptLines lines;
    int result = 1;
    if (archive::ArchiveWire::ReadRequest(body, request)) {
        const StandardOutputAside aside;
        archive::CArchiveExtractCallback callback;
        callback.SetIncludedFolders(request.includedFolders);
        result = archive::ExtractArchive({request.libraryPath, &lines}, request.outputFolder, request.archivePath,
                                         &callback, request.limits);
    }
    answer.Set(result == 0 ? archive::ArchiveWire::kUnpacked : archive::ArchiveWire::kFailed);
    answer.Append(lines.Text());
}

} // namespace decoderhost
} // namespace Zentrova
