#pragma once

#include "TradePlugin/templates/TemplateFormParts.h"

#include <QFrame>
#include <QStringList>

class QListWidgetItem;

namespace Zentrova {
namespace trade {

// Deletes the ticked ones of the user's slip templates, the installed ones
// never listed, through the slip template store, and tells the outcome of
// each in one box. Stays open for further deletions. Shown as the content
// of BaseDialog<DeleteInvoiceTemplateDlg>.
class DeleteInvoiceTemplateDlg : public QFrame
{
    Q_OBJECT

public:
    explicit DeleteInvoiceTemplateDlg(QWidget *parent = nullptr);

    // Every name deleted since construction; read after the run, whatever its end.
    QStringList GetDeletedTemplateNames() const;

private slots:
    void OnSelectAllButtonClicked(bool checked);
    void OnDeleteButtonClicked();
    void OnCancelButtonClicked();
    void OnItemSelect(QListWidgetItem *item);

private:
    void BuildForm();
    void LoadTemplateNames();
    // The result line of one ticked item; the item goes when its template did.
    QString DeleteItem(QListWidgetItem *item);

    QStringList m_listedNames;
    QStringList m_deletedNames;
    QListWidget *m_list = nullptr;
    TemplateTickButtons m_buttons{};
};

} // namespace trade
} // namespace Zentrova
