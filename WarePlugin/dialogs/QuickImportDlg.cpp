#include "WarePlugin/dialogs/QuickImportDlg.h"

#include <QLabel>
#include <QVBoxLayout>

namespace Zentrova {
namespace ware {

QuickImportDlg::QuickImportDlg(QWidget *parent)
    : QFrame(parent)
    , m_kindLabel(new QLabel(this))
    , m_tipLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("QuickImportDlg"));
    setFixedWidth(408);
    m_kindLabel->setObjectName(QStringLiteral("m_pKindLbl"));
    m_tipLabel->setObjectName(QStringLiteral("m_pTipLbl"));
    m_tipLabel->setWordWrap(true);
    m_tipLabel->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 20, 10, 15);
    layout->setSpacing(8);
    layout->addWidget(m_kindLabel);
    layout->addWidget(m_tipLabel);
    SetImportType(m_kind);
}

void QuickImportDlg::SetImportType(int kind)
{
    m_kind = kind;
    m_kindLabel->setText(tr("导入类型：%1").arg(kind));
}

void QuickImportDlg::SetTipText(const QString &text)
{
    m_tipLabel->setText(text);
    m_tipLabel->setVisible(!text.isEmpty());
}

QString QuickImportDlg::TipText() const
{
    return m_tipLabel->text();
}

} // namespace ware
} // namespace Zentrova
