#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Zentrova {
namespace test {

// What a PDF reader (pdfinfo, pdftotext) printed for a file, the reader run
// once per file content within the test process: tests ask it again and
// again about one printed file, and each run costs a process start and a
// parse of the whole file.
class PdfToolOutput
{
public:
    // arguments hold pdf; empty when the reader fails.
    static QByteArray Of(const QString &program, const QStringList &arguments, const QString &pdf);
    // What pdftotext and pdfinfo warn about the file and what qpdf --check
    // finds wrong in it; empty for a sound file.
    static QString Complaints(const QString &pdf);

private:
    static QByteArray Run(const QString &program, const QStringList &arguments);
};

} // namespace test
} // namespace Zentrova
