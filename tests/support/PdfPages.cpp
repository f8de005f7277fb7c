/*
 * Picks single values out of pdfinfo's report; an unreadable file yields an empty text, and so a
 * count of 0.
 */
#include "support/PdfPages.h"

#include "support/PdfToolOutput.h"

#include <QRegularExpression>

namespace Zentrova {
namespace test {

QString PdfPages::Field(const QString &pdf, const QString &name)
{
    const QString info = QString::fromUtf8(PdfToolOutput::Of(QStringLiteral("pdfinfo"), {pdf}, pdf));
    // Multiline lets ^ and $ match at every line. name goes into the pattern as it is, so it must
    // hold no special characters.
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(name), QRegularExpression::MultilineOption);
    return line.match(info).captured(1).trimmed();
}

int PdfPages::Count(const QString &pdf)
{
    return Field(pdf, QStringLiteral("Pages")).toInt();
}

QString PdfPages::Size(const QString &pdf)
{
    QString size = Field(pdf, QStringLiteral("Page size"));
    // pdfinfo adds the paper's name where it knows one: " (A4)".
    return size.section(QStringLiteral(" ("), 0, 0);
}

} // namespace test
} // namespace Zentrova
