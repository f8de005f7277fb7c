/*
 * Offers a head and a tail input, of which one may stay empty. CheckInput and onChangeHappen apply
 * the same test to both inputs, and GetEditContent hands the texts over untrimmed.
 */
#include "WarePlugin/BatchEditerUi/DescBatchEditInsert.h"

#include "WarePlugin/BatchEditerUi/DescBatchEditBase.h"

namespace Zentrova {
namespace ware {

namespace {

const int kInsertInputHeight = 120;

} // namespace

DescBatchEditInsert::DescBatchEditInsert(QWidget *parent)
    : WareBatchEditTabPageBase(parent)
{
    setObjectName(QStringLiteral("DescBatchEditInsert"));
    m_nEditType = DESC_EDIT_INSERT;
    m_pHead = AddInput("m_pHead", tr("首部添加："));
    m_pTail = AddInput("m_pTail", tr("尾部添加："));
    m_pHead->setMaximumHeight(kInsertInputHeight);
    m_pTail->setMaximumHeight(kInsertInputHeight);
}

bool DescBatchEditInsert::CheckInput(QString &errorMsg)
{
    // Nothing is trimmed, so a lone space or line break is accepted as text to insert.
    if (!m_pHead->GetContent().isEmpty() || !m_pTail->GetContent().isEmpty())
        return true;
    errorMsg = tr("插入信息不能为空！");
    return false;
}

void DescBatchEditInsert::GetEditContent(QString &first, QString &second)
{
    first = m_pHead->GetContent();
    second = m_pTail->GetContent();
}

void DescBatchEditInsert::onChangeHappen(bool isChange)
{
    // isChange speaks for one input only; when the head is cleared while the tail holds "x", the
    // page must still count as changed.
    m_bChanged = isChange || !m_pHead->GetContent().isEmpty() || !m_pTail->GetContent().isEmpty();
    emit ChangedSignals(m_bChanged);
}

} // namespace ware
} // namespace Zentrova
