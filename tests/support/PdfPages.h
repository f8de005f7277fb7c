#pragma once

#include <QString>

namespace Zentrova {
namespace test {

// A PDF's pages as pdfinfo reports them.
class PdfPages
{
public:
    static int Count(const QString &pdf);
    // "607 x 397 pts" for the first page; empty when unreadable.
    static QString Size(const QString &pdf);

private:
    static QString Field(const QString &pdf, const QString &name);
};

} // namespace test
} // namespace Zentrova
