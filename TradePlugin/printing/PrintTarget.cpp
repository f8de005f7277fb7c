#include "TradePlugin/printing/PrintTarget.h"

#include "TradePlugin/core/TradePaths.h"

#include <QDateTime>
#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>

namespace Zentrova {
namespace trade {

namespace {

QString FreeFileName(const QDir &dir, const QString &stem)
{
    QString name = stem + QStringLiteral(".pdf");
    for (int n = 2; dir.exists(name); ++n)
        name = QStringLiteral("%1-%2.pdf").arg(stem).arg(n);
    return dir.filePath(name);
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
        printer->setOutputFileName(QString());
        return false;
    }
    const QString stem = kind + QDateTime::currentDateTime().toString(QStringLiteral("-yyyyMMdd-hhmmss"));
    printer->setOutputFileName(FreeFileName(QDir(folder), stem));
    return true;
}

} // namespace trade
} // namespace Zentrova
