/*
 * Exports the orders given by SetOrderIds into one archive with the columns the merchant ticks.
 * OnExport drives the steps in a fixed order: check the columns, ask for a path, begin the run,
 * write order by order, report the usage, then pack and send the password. An OrderExportRun on
 * its stack carries the state of one export through these steps, while m_progress shows it and
 * takes the cancel click. A failure before the writing appears as a red hint and leaves the dialog
 * open; later outcomes appear in the progress window, and the dialog closes after it.
 */
#include "TradePlugin/window/TradeExportDlg.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/TradeInterface.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/export/ExportColumns.h"
#include "TradePlugin/export/OrderExportMessage.h"
#include "TradePlugin/export/OrderExportRun.h"
#include "TradePlugin/table/TableInfo.h"
#include "common/core/ui/CheckBoxGroup.h"
#include "common/core/ui/Named.h"
#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/utils/DotLog.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZVBuriedPointAddSingleton.h"
#include "common/utils/ZVLogStatisticsSingleton.h"
#include "settings/CUserConfig.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

using core::ui::Named;

namespace {

const int kExportStatisticCategory = 1;
const int kExportStatistic = 207007;
// The usage points' clock runs eight hours behind the server's.
const int kExportPointShift = 28800;

} // namespace

TradeExportDlg::TradeExportDlg(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
{
    SetupUi();
    setWindowTitle(tr("订单导出"));
    connect(m_btnExport, &QPushButton::clicked, this, &TradeExportDlg::OnExport);
    connect(m_btnClose, &QPushButton::clicked, this, &TradeExportDlg::OnClose);
}

TradeExportDlg::~TradeExportDlg() = default;

// Has to be called before the merchant clicks export, because OnExport passes this list to the
// run; until then it is empty.
void TradeExportDlg::SetOrderIds(const QList<qint64> &orderIds)
{
    m_orderIds = orderIds;
}

void TradeExportDlg::SetupUi()
{
    setObjectName(QStringLiteral("TradeExportDlg"));
    resize(522, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    auto *top = new QHBoxLayout;
    m_checkBoxAll = Named(new QCheckBox(tr("全选"), this), "checkBoxAll");
    m_checkBoxInvert = Named(new QCheckBox(tr("反选"), this), "checkBoxInvert");
    top->addStretch();
    top->addWidget(m_checkBoxAll);
    top->addWidget(m_checkBoxInvert);
    layout->addLayout(top);
    auto *note =
        new QLabel(tr("所要导出的订单数据可能与远程服务端信息不一致，建议同步订单状态或重新下载再进行导出！"), this);
    note->setObjectName(QStringLiteral("label"));
    note->setWordWrap(true);
    layout->addWidget(note);
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    // The group needs the two boxes of the top row, and CreateColumnBoxes adds each column box to
    // the group, so it is created between them.
    m_columns = new core::ui::CheckBoxGroup(m_checkBoxAll, m_checkBoxInvert, this);
    CreateColumnBoxes(grid);
    layout->addLayout(grid);
    auto *bottom = new QHBoxLayout;
    m_labelInfo = new QLabel(this);
    m_labelInfo->setObjectName(QStringLiteral("labelInfo"));
    // ShowHint writes colour markup, so the format is fixed instead of being guessed from the
    // text.
    m_labelInfo->setTextFormat(Qt::RichText);
    m_btnExport = Named(new QPushButton(tr("导出"), this), "btnExport");
    m_btnClose = Named(new QPushButton(tr("关闭"), this), "btnClose");
    bottom->addWidget(m_labelInfo, 1);
    bottom->addWidget(m_btnExport);
    bottom->addWidget(m_btnClose);
    layout->addLayout(bottom);
}

// In the boxes' own order, three to a row; those the order list shows start
// ticked, and "全选" only follows from the first change on.
void TradeExportDlg::CreateColumnBoxes(QGridLayout *grid)
{
    const QStringList ticked = ExportColumns::InitiallyTicked(VisibleExportTitles());
    int n = 0;
    for (const QString &title : ExportColumns::Map().keys()) {
        auto *box = new QCheckBox(title, this);
        // Ticked before the box joins the group, so the starting state is in place when Add sees
        // the box.
        box->setChecked(ticked.contains(title));
        // n / 3 is the row and n % 3 the column: the fifth box, with n = 4, goes to row 1, column
        // 1.
        grid->addWidget(box, n / 3, n % 3);
        m_columns->Add(box);
        ++n;
    }
}

// The export boxes of the columns the order list shows, as their records name them.
QStringList TradeExportDlg::VisibleExportTitles()
{
    const TableInfo *columns = TableInfo::Instance();
    QStringList visible;
    for (const zentrova::settings::_tagColumnInfo &record :
         zentrova::settings::CUserConfig::Instance().GetOrderColumnInfo()) {
        // The records come from the stored settings, so the column number is checked against the
        // table before it is used as an index. A column with an empty export title has no box and
        // is skipped.
        if (record.visible && record.column >= 0 && record.column < columns->Count()
            && !columns->ExportTitle(record.column).isEmpty())
            visible << columns->ExportTitle(record.column);
    }
    return visible;
}

void TradeExportDlg::ShowHint(const QString &hint)
{
    // The hint is escaped because the label renders rich text; a "<" in it would otherwise be read
    // as the start of a tag.
    m_labelInfo->setText(QStringLiteral("<font color=\"red\">%1</font>").arg(hint.toHtmlEscaped()));
}

// Every click counts, before any check.
void TradeExportDlg::OnExport()
{
    utils::DotLog::Instance()->Send(QStringLiteral("Trade"), QStringLiteral("OrderExport"), 0, QString());
    utils::ZVLogStatisticsSingleton::Instance()->AddLogStatistics(kExportStatisticCategory, kExportStatistic, 1);
    const QList<int> columns = ExportColumns::Indexes(m_columns->CheckedTexts());
    if (columns.isEmpty()) {
        ShowHint(tr("提示：请勾选导出字段！"));
        return;
    }
    // Removes the hint of an earlier attempt, which would otherwise stay beside a running export.
    m_labelInfo->clear();
    const QString path = ChooseTargetFile();
    if (path.isEmpty())
        return;
    const QSharedPointer<database::TradeInterface> db = database::TradeDatabaseMgr::Instance()->GetTradeDb();
    // Built even without a database, since FinalText supplies the failure text in that case too.
    // The test of db comes first below, so Begin is not called then.
    OrderExportRun run(db.data());
    if (!db || !run.Begin(columns, m_orderIds, path)) {
        ShowHint(run.FinalText(OrderExportRun::Failed));
        return;
    }
    // WriteOrders processes events between orders, so a click on this button could otherwise
    // arrive in mid-export. It is not enabled again, as the dialog closes at the end of this slot.
    m_btnClose->setEnabled(false);
    WriteOrders(run);
    ReportUsage(run);
    SaveAndPack(run);
    core::ui::CloseParentDialog(this);
    m_progress.Close();
}

// Returns an empty string, with a hint shown, if the merchant cancels the file dialog. The
// remembered folder changes only when a path was chosen.
QString TradeExportDlg::ChooseTargetFile()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("请选择文件保存的路径"),
                                                      OrderExportRun::RememberedFolder(), tr("表格(*.zip)"));
    if (path.isEmpty()) {
        ShowHint(tr("提示：请选择文件！"));
        return QString();
    }
    OrderExportRun::RememberFolder(path);
    return path;
}

// The window stays alive between orders, so that "取消" is heard; no order
// is written once it has been.
void TradeExportDlg::WriteOrders(OrderExportRun &run)
{
    if (parentWidget())
        parentWidget()->hide();
    m_progress.Create(tr("正在导出订单..."), tr("取消"), 0, run.Total(), this);
    m_progress.SetFormat(tr("正在导出第%v个订单，共%m个订单"));
    // Starts at 1 so that the text names the first order while it is being written; afterwards the
    // value follows run.Written().
    m_progress.SetValue(1);
    // The cancel state is tested first, so WriteNext is not called again after a cancel. A false
    // result from WriteNext ends the loop as well, and Finish later gives the outcome.
    while (!m_progress.IsCanceled() && run.WriteNext()) {
        m_progress.SetValue(run.Written());
        QCoreApplication::processEvents();
    }
    // Until here only the progress window knows about the cancel; the run has to be told before
    // SaveAndPack asks it for the outcome.
    if (m_progress.IsCanceled())
        run.Cancel();
}

void TradeExportDlg::ReportUsage(const OrderExportRun &run)
{
    // Without an exported order there is no id to report, and first() must not be called on an
    // empty list.
    if (run.ExportedIds().isEmpty())
        return;
    const qint64 now = utils::HubnestHelp::Instance()->GetServerTime().toSecsSinceEpoch() - kExportPointShift;
    utils::ZVBuriedPointAddSingleton::Instance()->AddPoint(QString::number(run.ExportedIds().first()), int(now),
                                                           UserInfo::Instance()->GetUserType(), run.UsageText(), 108,
                                                           103, tr("pc"), 102, 0);
}

// A failed pack has no password to send and no file to offer; a run that
// stopped at an order, as a cancelled one, sends and offers what it packed.
void TradeExportDlg::SaveAndPack(OrderExportRun &run)
{
    m_progress.SetText(tr("正在保存中....."));
    // Packing cannot be cancelled, so the button stays off until Finish has returned.
    // processEvents lets the window paint the new text before that call blocks it.
    m_progress.SetButtonEnabled(false);
    QCoreApplication::processEvents();
    const OrderExportRun::Outcome outcome = run.Finish();
    if (outcome != OrderExportRun::Failed)
        SendPassword(run);
    m_progress.SetButtonEnabled(true);
    m_progress.SetFinished();
    m_progress.SetText(run.FinalText(outcome));
    ShowOutcomeOnBar(run, outcome);
    if (outcome != OrderExportRun::Failed && m_progress.frame)
        m_progress.frame->SetFilePath(run.ArchivePath());
    m_progress.SetButtonText(tr("确定"));
    // Holds the window open for the merchant's click, during which the password can be sent again;
    // OnExport closes the dialog after this returns.
    m_progress.Exec();
}

// Only a completed export moves the bar to its total; a cancelled or stopped one changes the
// caption alone. A failed one changes neither, as SaveAndPack has already shown its text.
void TradeExportDlg::ShowOutcomeOnBar(const OrderExportRun &run, OrderExportRun::Outcome outcome)
{
    switch (outcome) {
    case OrderExportRun::Done:
        m_progress.SetFormat(tr("导出完成%p%"));
        m_progress.SetValue(run.Total());
        break;
    case OrderExportRun::Cancelled:
        m_progress.SetFormat(tr("导出订单被取消"));
        break;
    case OrderExportRun::Stopped:
        m_progress.SetFormat(tr("导出订单中断"));
        break;
    case OrderExportRun::Failed:
        break;
    }
}

void TradeExportDlg::SendPassword(const OrderExportRun &run)
{
    // Created on first use and kept as a child of the dialog. Connecting inside this branch keeps
    // Finished connected once, so an error is not shown twice.
    if (!m_message) {
        m_message = new OrderExportMessage(this);
        connect(m_message, &OrderExportMessage::Finished, this, &TradeExportDlg::OnSendShortMessageFinished);
    }
    m_message->Send(run.Password(), run.IdentityNumber());
    m_progress.ShowRetryButton(true, tr("重发密码"));
    // Resend gets no password from here and relies on the Send above.
    if (m_progress.frame)
        connect(m_progress.frame, &core::ui::VaProgressFrame::RetrySignal, m_message, &OrderExportMessage::Resend);
}

// An empty text means success and shows nothing. An error box is placed over the progress window
// while that exists, so it does not open behind it.
void TradeExportDlg::OnSendShortMessageFinished(const QString &err)
{
    if (err.isEmpty())
        return;
    QWidget *parent = m_progress.frame ? static_cast<QWidget *>(m_progress.frame) : this;
    core::ui::ShowAppErrorMsgBox(err, parent);
}

void TradeExportDlg::OnClose()
{
    core::ui::CloseParentDialog(this);
}

} // namespace trade
} // namespace Zentrova
