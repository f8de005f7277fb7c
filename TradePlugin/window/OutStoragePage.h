#pragma once

#include <QWidget>

class QComboBox;
class QFormLayout;
class QLineEdit;

namespace Zentrova {
namespace trade {

// The page of "出库…": what a batch ships with, a logistics company of the
// merchant's list, the first waybill number and the waybill template whose
// rule numbers the rest. Shown as the content of BaseDialog<T>.
class OutStoragePage : public QWidget
{
    Q_OBJECT

public:
    explicit OutStoragePage(QWidget *parent = nullptr);

    int LogisticsId() const;
    QString Waybill() const;
    QString TemplateName() const;

protected:
    // One order's new company and waybill: no template, the number is "运单号".
    void AskForOneWaybill();

private:
    void FillCompanies();
    void FillTemplates();

    QComboBox *m_companies = nullptr;
    QLineEdit *m_waybill = nullptr;
    QComboBox *m_templates = nullptr;
    QFormLayout *m_form = nullptr;
};

} // namespace trade
} // namespace Zentrova
