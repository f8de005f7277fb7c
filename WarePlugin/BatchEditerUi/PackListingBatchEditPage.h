#pragma once

#include "WarePlugin/BatchEditerUi/AdBatchEditPage.h"

namespace Zentrova {
namespace ware {

// Changes the packing list of the goods: the advertising-words page with up to 100 characters.
class PackListingBatchEditPage : public AdBatchEditPage
{
    Q_OBJECT

public:
    explicit PackListingBatchEditPage(QWidget *parent = nullptr);

    QVariant GetModifiedValue(const QVariant &oldValue) const override;
};

} // namespace ware
} // namespace Zentrova
