#pragma once

#include "WarePlugin/EditPage/WareEditInterface.h"

#include <QString>

class QFormLayout;
class QHBoxLayout;
class QLineEdit;

namespace Zentrova {
namespace ware {

// The editor's first page, "基本信息": title, item number, 岚港价, stock and
// shop categories of the item. Values outside the batch pages' rules and the
// goods checks are refused before anything is stored (AllowsInput). For a
// copied item, every save stores its main picture under a name of its own.
class WareBasisInfo : public WareEditInterface
{
    Q_OBJECT

public:
    explicit WareBasisInfo(QWidget *parent = nullptr);

    bool SetWareData(entity::WareDataEntity *entity) override;
    bool SaveWareData(QStringList &errors) override;
    bool FillWareEntity(QStringList &errors, entity::WareDataEntity *entity) override;

    // False with the rule's text when a value may not be stored at all.
    bool AllowsInput(QString &error);
    // After the window's store: a stored change of the shop categories is
    // announced; a failed store keeps the stored ones for the next comparison.
    void SaveFinished(bool stored);
    void SetCopyMode(bool copy) { m_copyMode = copy; }

    // The typed 岚港价 in 元.
    double GetQxPrice() const;
    void SetStockNum(qint64 stock);
    void SetStockEditEnabled(bool enabled);

signals:
    void QxCatsChangedSignal(qint64 cid);
    void WareImageChange(QString path);
    void sigWareSellerCatChanged(qint64 wareId, QString strClientId, QString strSrcSellerCats,
                                 QString strDstSellerCats);

private slots:
    void OnSellerCatsBtnClicked();

private:
    void SetupUi();
    QHBoxLayout *CreateSellerCatsRow();
    bool PriceAllowed(QString &error);
    qint64 TypedPrice() const;
    void WriteForm(entity::WareDataEntity *entity) const;
    bool SaveMainImage(QStringList &errors);
    bool IsWithStock() const;

    QFormLayout *m_form = nullptr;
    QLineEdit *m_titleEdit = nullptr;
    QLineEdit *m_itemNumEdit = nullptr;
    QLineEdit *m_priceEdit = nullptr;
    QLineEdit *m_stockEdit = nullptr;
    QLineEdit *m_sellerCatsEdit = nullptr;
    QString m_sellerCatIds;
    QString m_storedSellerCats;
    entity::WareDataEntity *m_ware = nullptr;
    bool m_copyMode = false;
};

} // namespace ware
} // namespace Zentrova
