#pragma once

#include "WarePlugin/BatchEditerUi/WareBatchEditTabPageBase.h"

namespace Zentrova {
namespace ware {

class DescBatchEditBase;

// Finds a piece of HTML source in each description and replaces it; an empty replacement deletes it.
class DescBatchEditReplce : public WareBatchEditTabPageBase
{
    Q_OBJECT

public:
    explicit DescBatchEditReplce(QWidget *parent = nullptr);

    bool CheckInput(QString &errorMsg) override;
    // first: the text to find, second: its replacement (both empty without a find text).
    void GetEditContent(QString &first, QString &second) override;

public slots:
    void onChangeHappen(bool isChange) override;

private:
    DescBatchEditBase *m_pFind = nullptr;
    DescBatchEditBase *m_pReplace = nullptr;
};

} // namespace ware
} // namespace Zentrova
