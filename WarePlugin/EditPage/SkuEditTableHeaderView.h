#pragma once

#include <QHeaderView>
#include <QString>

class QLineEdit;
class QPushButton;

namespace Zentrova {
namespace ware {

// The SKU table's horizontal header: the price section, and with two sale
// attributes the stock section, carry a small field and an apply button
// whose menu writes the field into all rows or into the empty ones.
class SkuEditTableHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    enum ApplyType { AllRows = 0, EmptyRows = 1 };

    SkuEditTableHeaderView(Qt::Orientation orientation, QWidget *parent);

    // For a merchant without stock (user type 1) there is no stock control.
    void SetStockHidden(bool hidden) { m_stockHidden = hidden; }
    // Rebuilds the controls for n attribute columns.
    void SetAttributeColumnCount(int n);
    // The width a section needs for its title and its controls.
    int ControlsWidth(int logicalIndex) const;

signals:
    void ModifyQxValue(QString strValue, int type);
    void ModifyStock(QString strValue, int type);

public slots:
    void OnClickQxValueBtn();
    void OnClickStockValueBtn();
    void OnApplyQxValueAllRow();
    void OnApplyQxValueNoValue();
    void OnApplyStockAllRow();
    void OnApplyStockNoValue();

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    void CreateControls(QLineEdit *&field, QPushButton *&button, const char *name, bool stock);
    void OpenApplyMenu(QPushButton *button, void (SkuEditTableHeaderView::*all)(),
                       void (SkuEditTableHeaderView::*empty)());
    void PlaceControls(const QRect &rect, int logicalIndex, QLineEdit *field, QPushButton *button) const;
    int TitleWidth(int logicalIndex) const;

    QLineEdit *m_priceEdit = nullptr;
    QPushButton *m_priceBtn = nullptr;
    QLineEdit *m_stockEdit = nullptr;
    QPushButton *m_stockBtn = nullptr;
    bool m_stockHidden = false;
    int m_attributeCount = 0;
};

} // namespace ware
} // namespace Zentrova
