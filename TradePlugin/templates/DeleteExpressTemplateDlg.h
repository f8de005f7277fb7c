#pragma once

#include "TradePlugin/templates/TemplateFormParts.h"

#include <QFrame>
#include <QStringList>

class QListWidgetItem;

namespace Zentrova {
namespace trade {

// Deletes the ticked ones of the waybill templates the manager offers from
// the current user's templates folder. Stops at the first folder that stays
// (the run ends rejected) and is accepted once every ticked one is gone.
// Shown as the content of BaseDialog<DeleteExpressTemplateDlg>.
class DeleteExpressTemplateDlg : public QFrame
{
    Q_OBJECT

public:
    explicit DeleteExpressTemplateDlg(QWidget *parent = nullptr);

    // Called once before the dialog is shown.
    void SetTemplateNames(const QStringList &names);
    // Read after an accepted run.
    QStringList GetDeletedTemplateNames() const;

private slots:
    void OnSelectAllExpressItemsBtnClicked(bool checked);
    void OnDelSelectedItemsBtnClicked();
    void IsAtLeastOneSelected(QListWidgetItem *item);
    void OnCancelWindow();

private:
    void BuildForm();
    bool DeleteTemplate(const QString &name) const;

    QStringList m_offeredNames;
    QStringList m_deletedNames;
    QListWidget *m_list = nullptr;
    TemplateTickButtons m_buttons{};
};

} // namespace trade
} // namespace Zentrova
