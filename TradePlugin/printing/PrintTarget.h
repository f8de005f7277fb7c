#pragma once

#include <QSharedPointer>
#include <QString>
#include <QStringList>

class QPainter;
class QPrinter;

namespace Zentrova {
namespace trade {

// Every printer choice of the order plug-in in one place: an installed
// printer by its name; "PDF文件", where each job is a new PDF file in the
// user's order folder below "PDF/"; any other name, the default printer.
class PrintTarget
{
public:
    static QString PdfName();
    // What a printer choice offers: the installed printers, then "PDF文件".
    static QStringList ChoiceNames();
    // A new printer for the name, in high resolution.
    static QSharedPointer<QPrinter> MakePrinter(const QString &name);
    // The name a print dialog's answer stands for: its PDF file is "PDF文件".
    static QString ChosenName(const QPrinter &printer);
    // Gives the PDF target's printer a new file for the next job, named after
    // the kind of pages and the time; other printers stay as they are (the
    // default printer reads as PDF output too where none is installed). False
    // when the folder cannot be made: the job then cannot begin.
    static bool PrepareJob(QPrinter *printer, const QString &name, const QString &kind);
    // Ends a job's painter. A PDF target's file then reads back as printed
    // (PdfTextMap); one that nothing was written to, as a preview leaves it,
    // is removed. False when the painter could not end.
    static bool EndJob(QPainter &painter, QPrinter *printer);
    static QString PdfFolder();
};

} // namespace trade
} // namespace Zentrova
