#pragma once

#include "WarePlugin/BatchEditerUi/WareBatchEditTabPageBase.h"

namespace Zentrova {
namespace ware {

class DescBatchEditBase;

// Adds text at the head and at the tail of each description.
class DescBatchEditInsert : public WareBatchEditTabPageBase
{
    Q_OBJECT

public:
    explicit DescBatchEditInsert(QWidget *parent = nullptr);

    bool CheckInput(QString &errorMsg) override;
    // first: the head text, second: the tail text.
    void GetEditContent(QString &first, QString &second) override;

public slots:
    void onChangeHappen(bool isChange) override;

private:
    DescBatchEditBase *m_pHead = nullptr;
    DescBatchEditBase *m_pTail = nullptr;
};

} // namespace ware
} // namespace Zentrova
