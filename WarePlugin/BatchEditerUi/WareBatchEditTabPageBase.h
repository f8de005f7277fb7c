#pragma once

#include "WarePlugin/BatchEditer/DESC_EDIT_TYPE.h"
#include "WarePlugin/BatchEditerUi/WareBatchEditPage.h"

namespace Zentrova {
namespace ware {

class DescBatchEditBase;

// A mode of the description page: its texts and whether they are ready to apply.
class WareBatchEditTabPageBase : public WareBatchEditPage
{
    Q_OBJECT

public:
    explicit WareBatchEditTabPageBase(QWidget *parent = nullptr);

    // A mode changes no value of its own: the description page applies its texts.
    QVariant GetModifiedValue(const QVariant &oldValue) const override;
    // Every input of the mode at once.
    void SetPageEnabled(bool bEnable) override;

    // The two texts the mode applies (which they are depends on the mode).
    virtual void GetEditContent(QString &first, QString &second) = 0;

    bool IsChanged() const { return m_bChanged; }
    // Without emitting anything: the window resets it when a save begins.
    void SetChanged(bool changed) { m_bChanged = changed; }
    int GetEditType() const { return m_nEditType; }

public slots:
    // Takes the content-changed signal of the mode's inputs; ends by
    // reporting the mode's readiness through ChangedSignals.
    virtual void onChangeHappen(bool isChange) = 0;

protected:
    // An input below the mode's others, its content changes reaching onChangeHappen.
    DescBatchEditBase *AddInput(const char *name, const QString &title);

    bool m_bChanged = false;
    int m_nEditType = DESC_EDIT_NONE;

private:
    QList<DescBatchEditBase *> m_inputs;
};

} // namespace ware
} // namespace Zentrova
