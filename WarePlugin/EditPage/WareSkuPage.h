#pragma once

#include "WarePlugin/Database/entity/SKU_ATT_VALUE_TYPE.h"
#include "WarePlugin/EditPage/WareEditInterface.h"
#include "WarePlugin/commands/SkuSheet.h"

#include <QList>
#include <QMap>
#include <QVector>

class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QTableWidgetItem;

namespace Zentrova {
namespace ware {

class EditCheckbox;
class SkuEditTableHeaderView;
class WareBasisInfo;

// The editor's page "销售属性": the sale attribute values of the item's
// category as check boxes, colour first, each with an alias once checked,
// and the SKU table with one row per combination of checked values, where
// the merchant fills stock, 岚港价 and an own SKU code. SkuSheet decides the
// rows; the page shows them and hands edits back. A save turns the rows into
// the item's SKUs (SkuSave).
class WareSkuPage : public WareEditInterface
{
    Q_OBJECT

public:
    explicit WareSkuPage(QWidget *parent = nullptr);

    bool SetWareData(entity::WareDataEntity *entity) override;
    bool SaveWareData(QStringList &errors) override;
    bool FillWareEntity(QStringList &errors, entity::WareDataEntity *entity) override;

    // The basic page: the price of new rows, the stock total's field.
    void SetBasisInfoPage(WareBasisInfo *page);
    // The category the merchant chose on the basic page; negative: none.
    void ChangeCategory(qint64 cid);
    int AttributeCount() const { return m_sheet.AttributeCount(); }
    // The stock column's sum into the basic page, whose stock then follows the rows.
    void UpdateStockTotal();

signals:
    // The checked colours in checking order; isInit after a load.
    void ColorAttributeChangedSignal(QList<SKU_ATT_VALUE_TYPE> colorValue, bool isInit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void OnCheckBoxStateChanged(int state);
    void OnAliasChanged();
    void OnMoreColor();
    void OnMoreSize();
    void OnSkuViewChange(QTableWidgetItem *item);
    void OnModifyQxValue(QString strText, int type);
    void OnModifyStock(QString strText, int type);
    void OnApplySameColor(int row, int column);
    void OnApplySameSize(int row, int column);
    void OnChangeCursor(Qt::CursorShape cursortype);

private:
    struct ValueBoxes
    {
        QGroupBox *group = nullptr;
        QPushButton *more = nullptr;
        QMap<qint64, EditCheckbox *> boxes;
    };

    void SetupUi();
    void SetupTable();
    void ResetPage();
    void ShowText(const QString &text);
    void ShowChooseCategory();
    void LoadCategory(qint64 cid);
    void SetupAttributeColumns();
    void CreateAttributeBoxes();
    void CreateGroup(int index);
    EditCheckbox *CreateBox(const SKU_ATT_VALUE_TYPE &value, bool first, QWidget *parent);
    void CheckStoredValues();
    void ShowRows();
    void FillRow(int row);
    void SetValueCell(int row, int column, qint64 vid, SkuSheet::Side side);
    void ShowLimitMessage();
    void MarkModified();
    void ResizeSkuColumns();
    void LayOutValueBoxes(ValueBoxes &values);
    void ShowFirstBoxes(ValueBoxes &values, int count);
    void ToggleMore(ValueBoxes &values);
    bool ToTextColumn(int column, SkuSheet::TextColumn &text) const;
    void ApplyToAll(SkuSheet::TextColumn column, const QString &text, int type);
    void ApplyToSameValue(int row, int column, bool second);

    SkuSheet m_sheet;
    entity::WareDataEntity *m_ware = nullptr;
    WareBasisInfo *m_basis = nullptr;
    bool m_modified = false;
    bool m_stockHidden = false;

    QScrollArea *m_scroll = nullptr;
    QWidget *m_contents = nullptr;
    QLabel *m_info = nullptr;
    QGridLayout *m_groupsLayout = nullptr;
    QTableWidget *m_table = nullptr;
    SkuEditTableHeaderView *m_header = nullptr;
    QWidget *m_filler = nullptr;
    ValueBoxes m_values[2];
};

} // namespace ware
} // namespace Zentrova
