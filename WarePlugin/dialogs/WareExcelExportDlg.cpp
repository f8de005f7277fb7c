#include "WarePlugin/dialogs/WareExcelExportDlg.h"

#include <QLabel>
#include <QVBoxLayout>

namespace Zentrova {
namespace ware {

WareExcelExportDlg::WareExcelExportDlg(QWidget *parent)
    : QFrame(parent)
    , m_summaryLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("WareExcelExportDlg"));
    setWindowTitle(tr("商品导出"));
    m_summaryLabel->setObjectName(QStringLiteral("m_pSummaryLbl"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_summaryLabel);
    SetExportWares(QStringList(), m_kind, m_online);
}

void WareExcelExportDlg::SetExportWares(const QStringList &clientIds, int kind, bool online)
{
    m_clientIds = clientIds;
    m_kind = kind;
    m_online = online;
    m_summaryLabel->setText(tr("导出类型：%1，共%2个商品").arg(kind).arg(clientIds.size()));
}

} // namespace ware
} // namespace Zentrova
