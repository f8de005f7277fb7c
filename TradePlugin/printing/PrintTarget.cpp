/*
 * Turns the name of a printer choice into a QPrinter and brackets each job printed on it. For the
 * PDF choice, PrepareJob reserves a fresh file before painting starts, and EndJob closes the
 * painter, then removes the file if it is empty or mends its text. PrepareJob goes by the name it
 * is given, EndJob by what ChosenName reads from the printer.
 */
#include "TradePlugin/printing/PrintTarget.h"

#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/printing/PdfTextMap.h"
#include "common/utils/ZLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace Zentrova {
namespace trade {

namespace {

// The name is taken by creating its file: two jobs prepared in the same
// second, in this process or another, can't both choose a name that merely
// did not exist yet. Empty when no file can be made.
QString ReserveFileName(const QDir &dir, const QString &stem)
{
    // The bare stem is tried first, then numbers from 2: stem "a" gives a.pdf, a-2.pdf, a-3.pdf.
    for (int n = 1;; ++n) {
        const QString name = n == 1 ? stem + QStringLiteral(".pdf") : QStringLiteral("%1-%2.pdf").arg(stem).arg(n);
        QFile file(dir.filePath(name));
        // NewOnly makes the open fail on an existing file, so the check and the creation are one
        // step. The empty file stays on disk as the reservation.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return file.fileName();
        // No file there means the open failed for another reason than a clash, and trying further
        // numbers could go on without end.
        if (!file.exists())
            return QString();
    }
}

} // namespace

QString PrintTarget::PdfName()
{
    return QStringLiteral("PDF文件");
}

QStringList PrintTarget::ChoiceNames()
{
    return QPrinterInfo::availablePrinterNames() << PdfName();
}

QSharedPointer<QPrinter> PrintTarget::MakePrinter(const QString &name)
{
    if (name == PdfName()) {
        QSharedPointer<QPrinter> printer(new QPrinter(QPrinter::HighResolution));
        printer->setOutputFormat(QPrinter::PdfFormat);
        return printer;
    }
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    for (const QPrinterInfo &info : printers) {
        if (info.printerName() == name)
            return QSharedPointer<QPrinter>(new QPrinter(info, QPrinter::HighResolution));
    }
    return QSharedPointer<QPrinter>(new QPrinter(QPrinter::HighResolution));
}

QString PrintTarget::ChosenName(const QPrinter &printer)
{
    // The PDF choice is recognised by its output file, so a printer fresh from MakePrinter answers
    // with its printer name until PrepareJob has given it one.
    const bool pdf = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    return pdf ? PdfName() : printer.printerName();
}

QString PrintTarget::PdfFolder()
{
    const QString dir = GetTradePluginPath(CurrentUid());
    return dir.isEmpty() ? QString() : dir + QStringLiteral("PDF") + QDir::separator();
}

bool PrintTarget::PrepareJob(QPrinter *printer, const QString &name, const QString &kind)
{
    if (!printer || name != PdfName())
        return true;
    const QString folder = PdfFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        // Drops the previous job's file name, so the printer no longer points at that finished
        // file.
        printer->setOutputFileName(QString());
        return false;
    }
    const QString stem = kind + QDateTime::currentDateTime().toString(QStringLiteral("-yyyyMMdd-hhmmss"));
    const QString file = ReserveFileName(QDir(folder), stem);
    printer->setOutputFileName(file);
    return !file.isEmpty();
}

bool PrintTarget::EndJob(QPainter &painter, QPrinter *printer)
{
    // The painter has to end first: until then the PDF is not complete on disk and its size says
    // nothing.
    const bool ended = painter.end();
    if (!printer || ChosenName(*printer) != PdfName())
        return ended;
    const QString path = printer->outputFileName();
    if (QFileInfo(path).size() == 0)
        QFile::remove(path);
    else if (!PdfTextMap::Mend(path))
        ZLOG_ERROR("trade", QObject::tr("%1的文字无法校正").arg(path));
    // A file whose text could not be mended is logged but still counts as ended.
    return ended;
}

} // namespace trade
} // namespace Zentrova
