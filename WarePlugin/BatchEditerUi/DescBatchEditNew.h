#pragma once

#include "WarePlugin/BatchEditerUi/WareBatchEditTabPageBase.h"

namespace Zentrova {
namespace ware {

class DescBatchEditBase;

// Replaces each description by new content, taken exactly as typed.
class DescBatchEditNew : public WareBatchEditTabPageBase
{
    Q_OBJECT

public:
    explicit DescBatchEditNew(QWidget *parent = nullptr);

    bool CheckInput(QString &errorMsg) override;
    // first: the new content; second stays empty.
    void GetEditContent(QString &first, QString &second) override;

public slots:
    void onChangeHappen(bool isChange) override;

private:
    DescBatchEditBase *m_pContent = nullptr;
};

} // namespace ware
} // namespace Zentrova
