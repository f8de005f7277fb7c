/*
 * Takes one text as the complete new description and refuses it when blank.
 */
#include "WarePlugin/BatchEditerUi/DescBatchEditNew.h"

#include "WarePlugin/BatchEditerUi/DescBatchEditBase.h"

namespace Zentrova {
namespace ware {

DescBatchEditNew::DescBatchEditNew(QWidget *parent)
    : WareBatchEditTabPageBase(parent)
{
    setObjectName(QStringLiteral("DescBatchEditNew"));
    m_nEditType = DESC_EDIT_NEW;
    m_pContent = AddInput("m_pContent", tr("新内容："));
    m_pContent->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

bool DescBatchEditNew::CheckInput(QString &errorMsg)
{
    // Trimming serves this test only: a text of spaces and line breaks is refused, but
    // GetEditContent returns accepted text with its outer whitespace.
    if (!m_pContent->GetContent().trimmed().isEmpty())
        return true;
    errorMsg = tr("内容不能为空！");
    return false;
}

void DescBatchEditNew::GetEditContent(QString &first, QString &second)
{
    first = m_pContent->GetContent();
    second.clear();
}

void DescBatchEditNew::onChangeHappen(bool isChange)
{
    // With a single input, its flag is the state of the whole page.
    m_bChanged = isChange;
    emit ChangedSignals(m_bChanged);
}

} // namespace ware
} // namespace Zentrova
