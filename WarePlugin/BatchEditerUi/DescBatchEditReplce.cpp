/*
 * Collects a find text and its replacement for the replace mode. CheckInput refuses input that
 * could change nothing, and GetEditContent hands over the pair only when there is something to
 * find.
 */
#include "WarePlugin/BatchEditerUi/DescBatchEditReplce.h"

#include "WarePlugin/BatchEditerUi/DescBatchEditBase.h"

namespace Zentrova {
namespace ware {

namespace {

const int kReplceInputHeight = 120;

} // namespace

DescBatchEditReplce::DescBatchEditReplce(QWidget *parent)
    : WareBatchEditTabPageBase(parent)
{
    setObjectName(QStringLiteral("DescBatchEditReplce"));
    m_nEditType = DESC_EDIT_REPLACE;
    m_pFind = AddInput("m_pFind", tr("查找HTML源码："));
    m_pReplace = AddInput("m_pReplace", tr("替换为HTML源码："));
    m_pFind->setMaximumHeight(kReplceInputHeight);
    m_pReplace->setMaximumHeight(kReplceInputHeight);
}

bool DescBatchEditReplce::CheckInput(QString &errorMsg)
{
    const QString find = m_pFind->GetContent();
    // The comparison is exact, so "<b>" to "<B>" passes while "<b>" to "<b>" is refused. An empty
    // replacement passes, since it differs from the non-empty find text.
    if (find.isEmpty())
        errorMsg = tr("查找信息不能为空！");
    else if (find == m_pReplace->GetContent())
        errorMsg = tr("检测到替换内容相同");
    else
        return true;
    return false;
}

void DescBatchEditReplce::GetEditContent(QString &first, QString &second)
{
    // Both are cleared first so that the early return leaves no text from the caller behind.
    first.clear();
    second.clear();
    if (m_pFind->GetContent().isEmpty())
        return;
    first = m_pFind->GetContent();
    second = m_pReplace->GetContent();
}

// A replacement alone reports ready too; CheckInput then asks for the find text.
void DescBatchEditReplce::onChangeHappen(bool isChange)
{
    m_bChanged = isChange || !m_pFind->GetContent().isEmpty();
    emit ChangedSignals(m_bChanged);
}

} // namespace ware
} // namespace Zentrova
