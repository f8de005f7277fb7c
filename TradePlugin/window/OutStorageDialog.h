#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace Zentrova {
namespace trade {

// Asks for what a batch ships with: a logistics company of the merchant's
// list, the first waybill number and, for out-storage, the waybill template
// whose rule numbers the rest.
class OutStorageDialog : public QDialog
{
    Q_OBJECT

public:
    // Without templates it asks for one order's new company and waybill.
    OutStorageDialog(bool withTemplates, QWidget *parent = nullptr);

    int LogisticsId() const;
    QString Waybill() const;
    QString TemplateName() const;

private:
    void FillCompanies();
    void FillTemplates();

    QComboBox *m_companies = nullptr;
    QLineEdit *m_waybill = nullptr;
    QComboBox *m_templates = nullptr;
};

} // namespace trade
} // namespace Zentrova
