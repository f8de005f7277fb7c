/*
 * Keeps custom paper forms and each printer's selected paper in a registry in memory, keyed by
 * printer name. ApplyForm takes the whole path: the form is defined, found again by name to get
 * its paper id, recorded as selected, and only then is the QPrinter given the page size. One mutex
 * guards both maps and is not recursive, so no method may call another that locks while holding
 * it.
 */
#include "TradePlugin/printing/PaperForms.h"

#include "TradePlugin/printing/PrintTarget.h"
#include "common/utils/ZLog.h"

#include <QHash>
#include <QMutex>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVector>

namespace Zentrova {
namespace trade {

namespace {

// Forms take the paper ids after the user id the spooler starts them at.
const short kFirstFormId = 256;

// cx and cy are in thousandths of a millimetre.
struct Form
{
    QString name;
    int cx = 0;
    int cy = 0;
};

struct Registry
{
    QMutex mutex;
    QHash<QString, QVector<Form>> forms;
    QHash<QString, short> selected;
};

Registry &TheRegistry()
{
    static Registry registry;
    return registry;
}

// The PDF target counts as known without being among the installed printers.
bool IsKnownPrinter(const QString &printer)
{
    return !printer.isEmpty()
           && (printer == PrintTarget::PdfName() || QPrinterInfo::availablePrinterNames().contains(printer));
}

// The PDF target takes every standard size; a printer its own list.
QList<QPageSize> PageSizesOf(const QString &printer)
{
    if (printer != PrintTarget::PdfName())
        return QPrinterInfo::printerInfo(printer).supportedPageSizes();
    QList<QPageSize> sizes;
    for (int id = QPageSize::A4; id < QPageSize::LastPageSize; ++id)
        sizes.append(QPageSize(QPageSize::PageSizeId(id)));
    return sizes;
}

int Thousandths(float mm)
{
    // Truncates rather than rounds: 210 mm gives 210000, but 93.1f, held as slightly less, gives
    // 93099. Sizes to be compared with a stored form must be converted the same way.
    return int(double(mm) * 1000.0);
}

} // namespace

const QString PaperForms::SlipForm = QStringLiteral("橙岭工作台-出库单");
const QString PaperForms::WaybillForm = QStringLiteral("橙岭工作台-快递单");
const QString PaperForms::PickingForm = QStringLiteral("橙岭工作台-配货单");

bool PaperForms::DefinePaperForm(const QString &printer, const QString &form, float width, float height)
{
    if (!IsKnownPrinter(printer)) {
        ZLOG_ERROR("trade", QObject::tr("打开打印机失败！"));
        return false;
    }
    Registry &registry = TheRegistry();
    QMutexLocker lock(&registry.mutex);
    QVector<Form> &forms = registry.forms[printer];
    const Form defined{form, Thousandths(width), Thousandths(height)};
    for (Form &known : forms) {
        if (known.name == form) {
            // Replaced in place, because a form's position in the list makes its paper id;
            // removing and appending it would shift the ids of the forms after it.
            known = defined;
            return true;
        }
    }
    forms.append(defined);
    return true;
}

short PaperForms::FindPaperIndex(const QString &printer, const QString &port, const QString &paper)
{
    // The printer's own sizes are searched first, so one of them wins over a form of the same
    // name.
    for (const QPageSize &size : PageSizesOf(printer)) {
        if (size.name() == paper)
            return short(size.windowsId());
    }
    Registry &registry = TheRegistry();
    QMutexLocker lock(&registry.mutex);
    const QVector<Form> forms = registry.forms.value(printer);
    for (int i = 0; i < forms.size(); ++i) {
        // The first form defined for a printer gets 256, the third 258.
        if (forms.at(i).name == paper)
            return short(kFirstFormId + i);
    }
    return -1;
}

bool PaperForms::SelectPrinterPaper(const QString &printer, const QString &form)
{
    if (!IsKnownPrinter(printer))
        return false;
    // The lookup takes the registry's lock itself, so it has to finish before the lock below is
    // taken.
    const short paper = FindPaperIndex(printer, QString(), form);
    if (paper < 0) {
        ZLOG_INFO("trade", QObject::tr("获取纸张Size出错！"));
        return false;
    }
    Registry &registry = TheRegistry();
    QMutexLocker lock(&registry.mutex);
    registry.selected.insert(printer, paper);
    return true;
}

bool PaperForms::SetupPrinterForm(const QString &form, const QString &printer, float width, float height)
{
    if (printer.isEmpty() || form.isEmpty()) {
        ZLOG_ERROR("trade", QObject::tr("打印机名称为空或者纸张名称为空！"));
        return false;
    }
    // The definition comes first because the selection finds the form by name. Defining again
    // under the same name just updates the size.
    return DefinePaperForm(printer, form, width, height) && SelectPrinterPaper(printer, form);
}

bool PaperForms::ApplyForm(QPrinter *printer, const QString &name, const QString &form, float width, float height)
{
    // When setup fails, the QPrinter keeps its former page size and margins.
    if (!printer || !SetupPrinterForm(form, name, width, height))
        return false;
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    // ExactMatch keeps a form that is slightly off a standard size from being turned into that
    // size.
    printer->setPageSize(QPageSize(QSizeF(width, height), QPageSize::Millimeter, form, QPageSize::ExactMatch));
    return true;
}

bool PaperForms::IsFormSize(const QString &form, const QString &printer, int width, int height)
{
    if (!IsKnownPrinter(printer)) {
        ZLOG_ERROR("trade", QObject::tr("打开打印机失败"));
        return false;
    }
    Registry &registry = TheRegistry();
    QMutexLocker lock(&registry.mutex);
    for (const Form &known : registry.forms.value(printer)) {
        // The comparison is exact and in thousandths of a millimetre: a 210 by 297 mm form matches
        // only 210000 and 297000.
        if (known.name == form)
            return known.cx == width && known.cy == height;
    }
    return false;
}

short PaperForms::SelectedPaper(const QString &printer)
{
    Registry &registry = TheRegistry();
    QMutexLocker lock(&registry.mutex);
    // -1 when no paper has been selected for this printer.
    return registry.selected.value(printer, -1);
}

void PaperForms::Clear()
{
    Registry &registry = TheRegistry();
    QMutexLocker lock(&registry.mutex);
    // Both maps go together: form ids start again at 256 afterwards, so a selection left behind
    // could point to a different form.
    registry.forms.clear();
    registry.selected.clear();
}

} // namespace trade
} // namespace Zentrova
