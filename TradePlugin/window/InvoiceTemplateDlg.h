#pragma once

#include <QWidget>

namespace Zentrova {
namespace trade {

// The out-storage slip template editor page, for now: a page of its own in
// the navigation tree; editing slips comes with the slip designer.
class InvoiceTemplateDlg : public QWidget
{
    Q_OBJECT

public:
    explicit InvoiceTemplateDlg(QWidget *parent = nullptr);

    void InitManager(const QString &name);
    void InitTemplates();
    void ShowCurrentTemplate();
    // True when a changed template was saved; nothing is edited here yet.
    bool CheckSaveModified();
};

} // namespace trade
} // namespace Zentrova
