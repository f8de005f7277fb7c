/*
 * Builds the navigation tree and the pages beside it, and moves between them as the tree's
 * selection changes. BuildPages has to run before BuildTree, since the tree entries store pointers
 * to the pages. OnItemChanged then takes one of two paths: a page entry lets the page being left
 * do its checks and is shown, while the export and import entries run their dialog and hand the
 * selection back. m_previous and m_currentPage carry the state between selections; the action
 * entries change neither.
 */
#include "TradePlugin/window/TradeMainWidgetForm.h"

#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/export/TemplatePackExport.h"
#include "TradePlugin/logistics/LogisticsManagerDlg.h"
#include "TradePlugin/templates/InvoiceTemplateDlg.h"
#include "TradePlugin/window/SenderManageWidget.h"
#include "TradePlugin/templates/TemplatesImportDlg.h"
#include "TradePlugin/window/TradeMainWidget.h"
#include "TradePlugin/templates/expresstemplatemanager.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/core/ui/VaProgressDialog.h"
#include "platform/sevenzip/CArchiveUpdateCallback.h"
#include "settings/CUserConfig.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QTreeWidget>

namespace Zentrova {
namespace trade {

namespace {

const int kTreeWidth = 150;

// Only these two user types get the invoice template page. For the others m_invoiceTemplates stays
// null, which is why its later uses test it first.
bool HasSlipTemplates(int userType)
{
    return userType == 0 || userType == 911;
}

} // namespace

TradeMainWidgetForm::TradeMainWidgetForm(QWidget *parent)
    : PluginWidgetBase(parent)
    , m_layout(new QHBoxLayout(this))
    , m_tree(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("TradeMainWidgetForm"));
    m_tree->setObjectName(QStringLiteral("tradeNavigation"));
    m_tree->setFixedWidth(kTreeWidth);
    m_tree->setHeaderHidden(true);
    m_layout->addWidget(m_tree);
    BuildPages();
    BuildTree();
    // Connected before the first selection, so that selecting the top entry runs OnItemChanged and
    // shows the order page. m_previous is still null then, so no editor is asked to check
    // anything.
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &TradeMainWidgetForm::OnItemChanged);
    m_tree->setCurrentItem(m_tree->topLevelItem(0));
}

// A null parent puts the entry at the top level of the tree; otherwise it goes under the parent
// given.
QTreeWidgetItem *TradeMainWidgetForm::AddItem(QTreeWidgetItem *parent, const QString &text)
{
    auto *item = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem(m_tree, {text});
    return item;
}

// Ties an entry to its page through the item data that ShowPage reads back. It stores a QWidget
// pointer, and ShowPage must ask for that same type, or it gets null.
void TradeMainWidgetForm::AddPage(QTreeWidgetItem *item, QWidget *page)
{
    item->setData(0, Qt::UserRole, QVariant::fromValue(page));
}

void TradeMainWidgetForm::BuildPages()
{
    m_orderView = new TradeMainWidget(this);
    connect(this, &TradeMainWidgetForm::SenderInfoChanged, m_orderView, &TradeMainWidget::SenderInfoChanged);
    m_expressTemplates = new expresstemplatemanager(this);
    m_expressTemplates->InitTemplate(QString());
    if (HasSlipTemplates(UserInfo::Instance()->GetUserType())) {
        m_invoiceTemplates = new InvoiceTemplateDlg(this);
        m_invoiceTemplates->InitTemplate(QString());
    }
    m_senders = new SenderManageWidget(this);
    // A change of sender travels in two hops: the sender page raises this form's signal, which
    // raises the order view's signal of the same name.
    connect(m_senders, &SenderManageWidget::SenderInfoChanged, this, &TradeMainWidgetForm::SenderInfoChanged);
    m_logistics = new LogisticsManagerDlg(this);
    connect(m_logistics, &LogisticsManagerDlg::SignalLogisticsUpdateFinished, m_orderView,
            &TradeMainWidget::OnReloadLogistics);
    // The casts give the braced list one element type, which the loop needs. The invoice page may
    // be null here and is skipped; the others start hidden until their entry is chosen.
    for (QWidget *page : {static_cast<QWidget *>(m_orderView), static_cast<QWidget *>(m_expressTemplates),
                          static_cast<QWidget *>(m_invoiceTemplates), static_cast<QWidget *>(m_senders),
                          static_cast<QWidget *>(m_logistics)}) {
        if (page) {
            m_layout->addWidget(page);
            page->hide();
        }
    }
}

void TradeMainWidgetForm::BuildTree()
{
    AddPage(AddItem(nullptr, tr("订单管理")), m_orderView);
    AddPage(AddItem(nullptr, tr("发件人管理")), m_senders);
    QTreeWidgetItem *templates = AddItem(nullptr, tr("模板管理"));
    // The parent entry and its first child share one page, so moving between them hides the page
    // and shows it again.
    AddPage(templates, m_expressTemplates);
    AddPage(AddItem(templates, tr("快递单模板")), m_expressTemplates);
    if (m_invoiceTemplates)
        AddPage(AddItem(templates, tr("出库单模板")), m_invoiceTemplates);
    // These two entries get no page. OnItemChanged knows them by their text, so a text changed
    // here must be changed there too.
    AddItem(templates, tr("导出模板"));
    AddItem(templates, tr("导入模板"));
    AddPage(AddItem(nullptr, tr("物流管理")), m_logistics);
    templates->setExpanded(true);
}

void TradeMainWidgetForm::OnItemChanged()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item)
        return;
    const QString text = item->text(0);
    if (text == tr("导出模板")) {
        ExportTemplates();
        BackToPrevious();
    } else if (text == tr("导入模板")) {
        ImportTemplates();
        BackToPrevious();
    } else {
        LeavePrevious();
        ShowPage(item);
    }
}

// Only the editors' own entries check: "模板管理" shows the same page but
// leaves it without asking.
void TradeMainWidgetForm::LeavePrevious()
{
    if (!m_previous)
        return;
    // m_previous still names the entry being left, because ShowPage replaces it only afterwards.
    // Calling the two the other way round would check the entry just chosen.
    const QString text = m_previous->text(0);
    if (text == tr("快递单模板")) {
        m_expressTemplates->CheckSaveModified();
        m_expressTemplates->LoadTemplate();
    } else if (text == tr("出库单模板") && m_invoiceTemplates && m_invoiceTemplates->CheckSaveModified()) {
        m_invoiceTemplates->ShowCurrentTemplate();
    }
}

void TradeMainWidgetForm::ShowPage(QTreeWidgetItem *item)
{
    // Set only for entries that show a page, so after an export or import BackToPrevious finds the
    // entry whose page is still on screen.
    m_previous = item;
    auto *page = item->data(0, Qt::UserRole).value<QWidget *>();
    // Hiding comes before showing because both pointers can be the same page; the other order
    // would leave that page hidden.
    if (m_currentPage)
        m_currentPage->hide();
    if (page) {
        page->show();
        // The sender and logistics pages refresh at each showing, not just when they are built.
        if (page == m_senders)
            m_senders->LoadSenderInfo();
        if (page == m_logistics)
            m_logistics->OnUpdateLogisticsBtnClicked();
    }
    m_currentPage = page;
}

void TradeMainWidgetForm::ImportTemplates()
{
    auto *dialog = new core::ui::BaseDialog<TemplatesImportDlg>(this);
    dialog->exec();
    delete dialog;
    // The import may have changed the templates on disk, so both editors reload however the dialog
    // was closed.
    m_expressTemplates->LoadTemplate();
    if (m_invoiceTemplates)
        m_invoiceTemplates->InitTemplates();
}

void TradeMainWidgetForm::ExportTemplates()
{
    const QString path = QFileDialog::getSaveFileName(
        this, tr("请选择文件保存的路径"), zentrova::settings::CUserConfig::Instance().GetTemplatesFilePath(),
        tr("压缩包(*.zip)"));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;
    core::ui::VaProgressDialog progress;
    progress.Create(tr("正在导出模板文件"), tr("取消"), 0, 100, this);
    archive::CArchiveUpdateCallback callback;
    callback.SetProgressBar(progress.frame ? progress.frame->findChild<QProgressBar *>() : nullptr);
    const TemplatePackExport::Result result = TemplatePackExport::Export(path, CurrentUid(), &callback);
    // With no templates to pack there is no result worth keeping on screen, so the progress window
    // gives way to a message box. Other results, failures included, are shown in the progress
    // window itself.
    if (result == TemplatePackExport::NoTemplates || result == TemplatePackExport::NoInvoiceTemplates) {
        progress.Close();
        core::ui::ShowAppErrorMsgBox(TemplatePackExport::ResultText(result), this);
        return;
    }
    if (result == TemplatePackExport::Done && progress.frame)
        progress.frame->SetFilePath(path);
    progress.SetText(TemplatePackExport::ResultText(result));
    progress.SetButtonText(tr("关闭"));
    progress.SetFinished();
    progress.Exec();
    progress.Close();
}

// The action entries never stay selected: the page shown keeps its entry.
void TradeMainWidgetForm::BackToPrevious()
{
    // With the slot still connected, putting the selection back would run OnItemChanged again,
    // which would check the editor and reload a page that was never left.
    disconnect(m_tree, &QTreeWidget::itemSelectionChanged, this, &TradeMainWidgetForm::OnItemChanged);
    m_tree->setCurrentItem(m_previous);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &TradeMainWidgetForm::OnItemChanged);
}

void TradeMainWidgetForm::HandleNotifyMessage(QVariant message)
{
    // Goes through OnGetNotifyMessage because the order view's own HandleNotifyMessage is
    // protected and cannot be called from here.
    m_orderView->OnGetNotifyMessage(message);
}

} // namespace trade
} // namespace Zentrova
