#include "WarePlugin/dialogs/ImportWareCSVDlg.h"

#include <QLabel>
#include <QVBoxLayout>

namespace Zentrova {
namespace ware {

ImportWareCSVDlg::ImportWareCSVDlg(QWidget *parent)
    : QFrame(parent)
    , m_kindLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("ImportCSVDlg"));
    m_kindLabel->setObjectName(QStringLiteral("m_pKindLbl"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 15, 15, 15);
    layout->addWidget(m_kindLabel);
    ShowKind();
}

void ImportWareCSVDlg::SetImportType(int kind)
{
    m_kind = kind;
    ShowKind();
}

void ImportWareCSVDlg::SetKindName(const QString &word)
{
    m_kindName = word;
    ShowKind();
}

void ImportWareCSVDlg::ShowKind()
{
    m_kindLabel->setText(tr("导入类型：%1 %2").arg(m_kind).arg(m_kindName));
}

} // namespace ware
} // namespace Zentrova
