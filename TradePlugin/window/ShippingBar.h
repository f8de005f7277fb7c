#pragma once

#include <QWidget>

class QPushButton;

namespace Zentrova {
namespace trade {

// The order window's shipping row: "物流公司" opens the logistics
// companies' manager.
class ShippingBar : public QWidget
{
    Q_OBJECT

public:
    explicit ShippingBar(QWidget *parent = nullptr);

private:
    void ShowCompanies();

    QPushButton *m_companies = nullptr;
};

} // namespace trade
} // namespace Zentrova
