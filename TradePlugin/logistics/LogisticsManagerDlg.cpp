/*
 * Lists the merchant's logistics companies in a table and carries out what its buttons and row
 * links ask. m_companies and the table rows run in parallel: LoadCompanies fills both in one order
 * and OnDelete removes the same index from both, so IndexOfCompany's answer is also the row
 * number. Row links arrive as signals with a company id. A refresh starts with Update and comes
 * back through OnUpdated, which reloads the table.
 */
#include "TradePlugin/logistics/LogisticsManagerDlg.h"

#include "TradePlugin/commands/DefaultCarrier.h"
#include "TradePlugin/commands/LogisticsCompanies.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/logistics/AddLogisticsDlg.h"
#include "TradePlugin/logistics/LogisticsOpWidget.h"
#include "TradePlugin/templates/ChooseTemplateDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/OutsideRichText.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/network/config/AppPaths.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopedPointer>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace Zentrova {
namespace trade {

using utils::entity::CompanyCustomEntityPtr;

namespace {

// The values 0 to 5 are the table's column numbers. The headers and widths in InitTable follow the
// same order, so a new column means a change in all three places.
enum Column { NameColumn, DescriptionColumn, RemarkColumn, SequenceColumn, DefaultColumn, OperationColumn };

// With tip the whole text is also a tooltip, for text that may be wider than its column. The
// caller has to pass the item to setItem, which takes ownership of it.
QTableWidgetItem *CentredItem(const QString &text, bool tip = false)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    if (tip)
        item->setToolTip(core::ui::OutsideRichText::ToolTip(text));
    return item;
}

// OnSetDefault compares cell texts with this result to find the current default, so the text is
// state as well as display. The two words must stay different in every translation.
QString YesNo(bool isDefault)
{
    return isDefault ? QObject::tr("是") : QObject::tr("否");
}

} // namespace

LogisticsManagerDlg::LogisticsManagerDlg(QWidget *parent)
    : QWidget(parent, Qt::WindowCloseButtonHint)
    , m_logistics(new LogisticsCompanies(this))
{
    setObjectName(QStringLiteral("LogisticsManagerDlg"));
    setWindowTitle(tr("物流管理"));
    resize(685, 536);
    // Comes before LoadCompanies, so that the rows are first read after the stored default has
    // been set.
    ApplyStoredDefault();
    BuildForm();
    InitTable();
    LoadCompanies();
    connect(m_addBtn, &QPushButton::clicked, this, &LogisticsManagerDlg::OnAddLogistics);
    connect(m_updateBtn, &QPushButton::clicked, this, &LogisticsManagerDlg::OnUpdateLogisticsBtnClicked);
    connect(m_logistics, &LogisticsCompanies::Updated, this, &LogisticsManagerDlg::OnUpdated);
}

void LogisticsManagerDlg::ApplyStoredDefault()
{
    const QString uid = CurrentUid();
    const int id =
        DefaultCarrier::StoredId(network::config::GetTradeIniPath(uid), network::config::GetUserTemplatesDir(uid));
    // -1 means that there is no stored company, and no default is set then.
    if (id != -1)
        LogisticsCompanies::SetDefault(id);
}

void LogisticsManagerDlg::BuildForm()
{
    auto *info = new QLabel(tr("<span style=\"color:red;font-size:12px\">*建议首先设置默认快递</span>"), this);
    info->setObjectName(QStringLiteral("infoLabel"));
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("label_Msg"));
    m_updateBtn = new QPushButton(tr("更新物流"), this);
    m_updateBtn->setObjectName(QStringLiteral("btnUpdateLogistics"));
    m_addBtn = new QPushButton(tr("新增物流公司"), this);
    m_addBtn->setObjectName(QStringLiteral("m_pAddLogisticsBtn"));
    auto *row = new QHBoxLayout;
    row->addWidget(info);
    row->addStretch();
    // The casts give the braced list one element type; a label and buttons side by side would not
    // let the compiler deduce one.
    for (QWidget *widget :
         {static_cast<QWidget *>(m_message), static_cast<QWidget *>(m_updateBtn), static_cast<QWidget *>(m_addBtn)})
        row->addWidget(widget);
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("logisticsWidget"));
    auto *notes = new QLabel(
        tr("<span style=\"color:gray;font-size:12px\"><p>*默认快递：出库以及打单操作将以默认快递作为首选项</p>"
           "<p>*COD：支持货到付款的物流公司，不可修改和删除</p></span>"),
        this);
    notes->setObjectName(QStringLiteral("infosLabel"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_table, 1);
    layout->addWidget(notes);
}

void LogisticsManagerDlg::InitTable()
{
    const QStringList headers{tr("物流公司名称"), tr("物流公司描述"), tr("备注"),
                              tr("排序"),         tr("默认快递"),     tr("操作")};
    // The loop below runs over the headers, so there must be a width for each of them. The six add
    // up to 640, within the window's 685, and the last one equals the fixed width of
    // LogisticsOpWidget.
    const int widths[] = {120, 120, 150, 60, 80, 110};
    m_table->setColumnCount(headers.size());
    m_table->setHorizontalHeaderLabels(headers);
    for (int column = 0; column < headers.size(); ++column)
        m_table->setColumnWidth(column, widths[column]);
    m_table->verticalHeader()->hide();
    // The header offers no sorting: a reordered table would no longer match m_companies index by
    // index.
    m_table->horizontalHeader()->setSectionsClickable(false);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setContextMenuPolicy(Qt::NoContextMenu);
}

void LogisticsManagerDlg::LoadCompanies()
{
    m_companies = LogisticsCompanies::Chosen();
    // Companies with equal sequence numbers keep the order Chosen gave them: first, second and
    // third with the numbers 2, 1, 2 come out as second, first, third.
    std::stable_sort(m_companies.begin(), m_companies.end(),
                     [](const CompanyCustomEntityPtr &a, const CompanyCustomEntityPtr &b) {
                         return a->GetSequence() < b->GetSequence();
                     });
    // AddRow only appends, so without emptying the table a refresh would list the companies again
    // below the old rows.
    m_table->setRowCount(0);
    for (const CompanyCustomEntityPtr &company : m_companies)
        AddRow(company);
}

void LogisticsManagerDlg::AddRow(const CompanyCustomEntityPtr &company)
{
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    // The name is shown as rich text for the sake of the red COD mark, so it is escaped first; a
    // "<" in it would otherwise be read as the start of a tag. The mark itself is added after the
    // escaping.
    QString name = company->GetLogisticsName().toHtmlEscaped();
    if (company->GetIsCod())
        name += QStringLiteral("<span style=\"color:red\"> *COD</span>");
    auto *nameLabel = new QLabel(name, m_table);
    nameLabel->setTextFormat(Qt::RichText);
    nameLabel->setAlignment(Qt::AlignCenter);
    m_table->setCellWidget(row, NameColumn, nameLabel);
    m_table->setItem(row, DescriptionColumn, CentredItem(company->GetDescription(), true));
    m_table->setItem(row, RemarkColumn, CentredItem(company->GetLogisticsRemark(), true));
    m_table->setItem(row, SequenceColumn, CentredItem(QString::number(company->GetSequence())));
    m_table->setItem(row, DefaultColumn, CentredItem(YesNo(company->GetIsDefault())));
    // The widget gets the company's id rather than the row number, because row numbers shift when
    // a row above is deleted.
    auto *operations = new LogisticsOpWidget(company->GetLogisticsId(), m_table);
    m_table->setCellWidget(row, OperationColumn, operations);
    connect(operations, &LogisticsOpWidget::setDefault, this, &LogisticsManagerDlg::OnSetDefault);
    connect(operations, &LogisticsOpWidget::deleteLogistic, this, &LogisticsManagerDlg::OnDelete);
}

int LogisticsManagerDlg::IndexOfCompany(int logisticsId) const
{
    for (int index = 0; index < m_companies.size(); ++index) {
        if (m_companies[index]->GetLogisticsId() == logisticsId)
            return index;
    }
    return -1;
}

void LogisticsManagerDlg::OnUpdateLogisticsBtnClicked()
{
    m_logistics->Update();
}

void LogisticsManagerDlg::OnUpdated(const QString &error)
{
    // After a failure the old rows stay and SignalLogisticsUpdateFinished is not sent. The message
    // is a fixed text, without the error's own words.
    if (!error.isEmpty()) {
        m_message->setText(tr("物流更新失败"));
        return;
    }
    m_message->setText(tr("物流更新成功"));
    LoadCompanies();
    emit SignalLogisticsUpdateFinished();
}

void LogisticsManagerDlg::OnAddLogistics()
{
    QScopedPointer<core::ui::BaseDialog<AddLogisticsDlg>> dialog(new core::ui::BaseDialog<AddLogisticsDlg>(this));
    // The new company is not put into the table here; the refresh rebuilds the whole list, which
    // also sorts it into place.
    if (dialog->exec() == QDialog::Accepted)
        OnUpdateLogisticsBtnClicked();
}

void LogisticsManagerDlg::OnDelete(int nId)
{
    if (core::ui::ShowAppQuestionMsgBox(tr("确认删除此物流公司？"), this) != QMessageBox::Yes)
        return;
    QString error;
    if (!LogisticsCompanies::Delete(nId, error)) {
        core::ui::ShowAppMsgBox(error);
        return;
    }
    // Looked up only now, since the question box runs an event loop in which a refresh may have
    // rebuilt the list. A company no longer listed needs no removal.
    const int index = IndexOfCompany(nId);
    if (index < 0 || index >= m_table->rowCount())
        return;
    // Both removals belong together: with only one of them, the companies after this index would
    // no longer match their rows.
    m_companies.removeAt(index);
    m_table->removeRow(index);
}

void LogisticsManagerDlg::OnSetDefault(int nId)
{
    const int index = IndexOfCompany(nId);
    // A company that is not listed, or is already marked as the default, ends the request before
    // the template dialog opens.
    if (index < 0 || index >= m_table->rowCount() || m_table->item(index, DefaultColumn)->text() == YesNo(true))
        return;
    // The template is asked for first, and a cancelled dialog stops the evaluation, so SetDefault
    // is not called and the table stays as it is.
    if (!ChooseTemplate(nId) || !LogisticsCompanies::SetDefault(nId))
        return;
    // The old mark goes before the new one is set; in the other order this search could hit the
    // new row and clear it again. With the default in row 3 and row 1 chosen, row 3 turns to "否"
    // and then row 1 to "是".
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (m_table->item(row, DefaultColumn)->text() == YesNo(true)) {
            m_table->item(row, DefaultColumn)->setText(YesNo(false));
            break;
        }
    }
    m_table->item(index, DefaultColumn)->setText(YesNo(true));
}

bool LogisticsManagerDlg::ChooseTemplate(int logisticsId)
{
    QScopedPointer<core::ui::BaseDialog<ChooseTemplateDlg>> dialog(new core::ui::BaseDialog<ChooseTemplateDlg>(this));
    // A dialog without its content cannot ask for a template, which counts as a refusal and leaves
    // the default unchanged.
    if (!dialog->Content())
        return false;
    dialog->Content()->m_nLogisticsId = logisticsId;
    dialog->Content()->LoadTemplates();
    return dialog->exec() == QDialog::Accepted;
}

} // namespace trade
} // namespace Zentrova
