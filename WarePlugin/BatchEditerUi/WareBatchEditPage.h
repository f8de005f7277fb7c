#pragma once

#include <QVariant>
#include <QWidget>

namespace Zentrova {
namespace ware {

// The page of one kind of batch edit. The batch-edit window owns it and talks
// to it only through these operations and ChangedSignals.
class WareBatchEditPage : public QWidget
{
    Q_OBJECT

public:
    explicit WareBatchEditPage(QWidget *parent = nullptr);

    // The new value of one goods item from its old value; the old value when
    // the new one would break the field's limit.
    virtual QVariant GetModifiedValue(const QVariant &oldValue) const = 0;
    // Whether the input can be applied; otherwise the reason in errorMsg.
    virtual bool CheckInput(QString &errorMsg) = 0;
    // With true the page enables again exactly what its selected options call for.
    virtual void SetPageEnabled(bool bEnable) = 0;

signals:
    // True: the input may now be applied; false: nothing is selected to apply.
    void ChangedSignals(bool bEnable = true);
};

} // namespace ware
} // namespace Zentrova
