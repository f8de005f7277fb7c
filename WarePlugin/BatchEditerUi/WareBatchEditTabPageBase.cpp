/*
 * Gives a mode of the description page one vertical column of text inputs. AddInput appends an
 * input, remembers it in m_inputs and routes its change signal to the mode's own onChangeHappen,
 * while SetPageEnabled walks the same list.
 */
#include "WarePlugin/BatchEditerUi/WareBatchEditTabPageBase.h"

#include "WarePlugin/BatchEditerUi/BatchEditForm.h"
#include "WarePlugin/BatchEditerUi/DescBatchEditBase.h"
#include "common/core/ui/Named.h"

#include <QVBoxLayout>

namespace Zentrova {
namespace ware {

WareBatchEditTabPageBase::WareBatchEditTabPageBase(QWidget *parent)
    : WareBatchEditPage(parent)
{
}

QVariant WareBatchEditTabPageBase::GetModifiedValue(const QVariant &) const
{
    return QVariant();
}

void WareBatchEditTabPageBase::SetPageEnabled(bool bEnable)
{
    for (DescBatchEditBase *input : qAsConst(m_inputs))
        input->setEnabled(bEnable);
}

DescBatchEditBase *WareBatchEditTabPageBase::AddInput(const char *name, const QString &title)
{
    // The first input creates the column; later calls find it again through layout(), so a mode
    // must not install another kind of layout.
    auto *column = qobject_cast<QVBoxLayout *>(layout());
    if (!column) {
        column = form::NamedLayout<QVBoxLayout>("verticalLayout", 6, 0);
        setLayout(column);
    }
    auto *input = core::ui::Named(new DescBatchEditBase(this), name);
    input->SetTitle(title);
    column->addWidget(input);
    m_inputs.append(input);
    connect(input, &DescBatchEditBase::changeContentSignal, this, &WareBatchEditTabPageBase::onChangeHappen);
    return input;
}

} // namespace ware
} // namespace Zentrova
