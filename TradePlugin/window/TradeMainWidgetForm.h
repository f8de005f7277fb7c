#pragma once

#include "common/core/ui/PluginWidgetBase.h"

class QHBoxLayout;
class QTreeWidget;
class QTreeWidgetItem;

namespace Zentrova {
namespace trade {

class InvoiceTemplateDlg;
class LogisticsManagerDlg;
class SenderManageWidget;
class TradeMainWidget;
class expresstemplatemanager;

// The order plug-in's root form: a navigation tree on the left and one page
// at a time beside it (the orders, the sender addresses, the templates, the
// logistics companies). The tree's two template package entries run their
// action and leave the selection on the page that was shown.
class TradeMainWidgetForm : public core::plugin::PluginWidgetBase
{
    Q_OBJECT

public:
    explicit TradeMainWidgetForm(QWidget *parent = nullptr);

signals:
    void SenderInfoChanged();

protected:
    // The shell hands pushed lists to this form; the order view applies them.
    void HandleNotifyMessage(QVariant message) override;

private slots:
    void OnItemChanged();

private:
    QTreeWidgetItem *AddItem(QTreeWidgetItem *parent, const QString &text);
    void AddPage(QTreeWidgetItem *item, QWidget *page);
    void BuildTree();
    void BuildPages();
    // What the editor of the page being left must check before it goes.
    void LeavePrevious();
    void ShowPage(QTreeWidgetItem *item);
    void ImportTemplates();
    void ExportTemplates();
    void BackToPrevious();

    QHBoxLayout *m_layout = nullptr;
    QTreeWidget *m_tree = nullptr;
    TradeMainWidget *m_orderView = nullptr;
    expresstemplatemanager *m_expressTemplates = nullptr;
    InvoiceTemplateDlg *m_invoiceTemplates = nullptr;
    SenderManageWidget *m_senders = nullptr;
    LogisticsManagerDlg *m_logistics = nullptr;
    QWidget *m_currentPage = nullptr;
    QTreeWidgetItem *m_previous = nullptr;
};

} // namespace trade
} // namespace Zentrova
