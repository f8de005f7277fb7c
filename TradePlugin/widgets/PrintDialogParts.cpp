/*
 * Supplies the steps and widgets that print dialogs have in common, all as static functions
 * without state of their own. A printer is chosen on the caller's QPrinter and comes back as a
 * name, which HasPrinterName can test for blankness before printing. NewPrintPreview passes its
 * dialog through PreparePreview, which can also be given a preview built elsewhere.
 */
#include "TradePlugin/widgets/PrintDialogParts.h"

#include "TradePlugin/printing/PrintTarget.h"
#include "common/core/ui/Named.h"
#include "common/core/ui/ShowMsgBox.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpressionValidator>
#include <QScreen>

namespace Zentrova {
namespace trade {

namespace {

// Positions among the preview's actions and its zoom list in Qt 5.15.
const int kPortrait = 8;
const int kLandscape = 9;
const int kPrint = 13;
const int kZoom100 = 3;

} // namespace

QString PrintDialogParts::ChoosePrinterName(QPrinter *printer, QWidget *parent)
{
    // No printer gives the same empty text as a cancelled dialog, so callers need only one test.
    if (!printer)
        return QString();
    QPrintDialog dialog(printer, parent);
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return PrintTarget::ChosenName(*printer);
}

bool PrintDialogParts::HasPrinterName(const QString &name, QWidget *parent)
{
    if (!name.trimmed().isEmpty())
        return true;
    core::ui::ShowAppMsgBox(tr("     提示：请您先选择打印机！   "), parent, QMessageBox::Ok);
    return false;
}

QPrintPreviewDialog *PrintDialogParts::NewPrintPreview(QPrinter *printer, QWidget *parent, Qt::WindowFlags flags)
{
    auto *preview = new QPrintPreviewDialog(printer, parent, flags);
    preview->setWindowTitle(tr("打印预览"));
    PreparePreview(preview);
    return preview;
}

void PrintDialogParts::PreparePreview(QPrintPreviewDialog *dialog)
{
    if (!dialog)
        return;
    const QList<QAction *> actions = dialog->findChildren<QAction *>();
    // The highest position used is 13, so at least 14 actions must exist; with fewer, none is
    // touched.
    if (actions.size() > kPrint) {
        actions.at(kPortrait)->setEnabled(false);
        actions.at(kLandscape)->setEnabled(false);
        actions.at(kPrint)->setVisible(false);
    }
    if (QComboBox *zoom = dialog->findChild<QComboBox *>(); zoom && zoom->count() > kZoom100)
        zoom->setCurrentIndex(kZoom100);
    // Showing it maximised needs a window manager that does it; without one the
    // preview would open at its few toolbar rows.
    const QWidget *anchor = dialog->parentWidget() ? dialog->parentWidget() : dialog;
    // The parent's screen is preferred, so the preview opens on the monitor its dialog belongs to.
    if (const QScreen *screen = anchor->screen())
        dialog->setGeometry(screen->availableGeometry());
}

void PrintDialogParts::AcceptOffsets(QLineEdit *edit)
{
    // The validator matches the whole text: "-12.50" and ".50" are acceptable, while "1.5" is only
    // an intermediate state on the way to "1.50".
    const QRegularExpression offset(QStringLiteral("-?\\d{0,2}\\.\\d{2}"));
    edit->setValidator(new QRegularExpressionValidator(offset, edit));
}

QGroupBox *PrintDialogParts::NewOffsetBox(QWidget *parent, QLineEdit *horizontal, QLineEdit *vertical)
{
    using core::ui::Named;
    auto *box = Named(new QGroupBox(tr("偏移信息"), parent), QStringLiteral("groupBox"));
    // The row is the box's layout, so adding the two edits makes them children of the box,
    // whatever parent they had.
    auto *row = new QHBoxLayout(box);
    row->addWidget(Named(new QLabel(tr("水平偏移"), box), QStringLiteral("label_3")));
    row->addWidget(horizontal);
    row->addWidget(Named(new QLabel(tr("毫米"), box), QStringLiteral("label_5")));
    row->addStretch();
    row->addWidget(Named(new QLabel(tr("垂直偏移"), box), QStringLiteral("label_4")));
    row->addWidget(vertical);
    row->addWidget(Named(new QLabel(tr("毫米"), box), QStringLiteral("label_6")));
    return box;
}

QHBoxLayout *PrintDialogParts::NewButtonRow(QWidget *preview, QWidget *print, QWidget *cancel)
{
    // The row has no parent until the caller puts it into a layout. Its two stretches share the
    // free room equally.
    auto *row = new QHBoxLayout;
    row->addWidget(preview);
    row->addStretch();
    row->addWidget(print);
    row->addStretch();
    row->addWidget(cancel);
    return row;
}

} // namespace trade
} // namespace Zentrova
