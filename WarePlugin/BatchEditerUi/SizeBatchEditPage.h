#pragma once

#include "WarePlugin/BatchEditerUi/WareBatchEditPage.h"

class QDoubleSpinBox;
class QGridLayout;
class QSpinBox;

namespace Zentrova {
namespace ware {

// Gives the goods the same packing length, width and height and gross weight.
class SizeBatchEditPage : public WareBatchEditPage
{
    Q_OBJECT

public:
    explicit SizeBatchEditPage(QWidget *parent = nullptr);

    // Four texts: length, width, height (mm) and weight (kg); oldValue is ignored.
    QVariant GetModifiedValue(const QVariant &oldValue) const override;
    bool CheckInput(QString &errorMsg) override;
    void SetPageEnabled(bool bEnable) override;

private:
    void SetupUi();
    void AddRow(QGridLayout *grid, int row, QWidget *spinBox, const QString &name, const QString &unit);

    QSpinBox *lengthSpinBox = nullptr;
    QSpinBox *widthSpinBox = nullptr;
    QSpinBox *heightSpinBox = nullptr;
    QDoubleSpinBox *weightSpinBox = nullptr;
};

} // namespace ware
} // namespace Zentrova
