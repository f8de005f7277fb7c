#pragma once

#include "WarePlugin/BatchEditerUi/AdBatchEditPage.h"

namespace Zentrova {
namespace ware {

// Changes the after-sales service text of the goods: the advertising-words page with up to 100 characters.
class ServiceBatchEditPage : public AdBatchEditPage
{
    Q_OBJECT

public:
    explicit ServiceBatchEditPage(QWidget *parent = nullptr);

    QVariant GetModifiedValue(const QVariant &oldValue) const override;
};

} // namespace ware
} // namespace Zentrova
