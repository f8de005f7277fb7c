#pragma once

#include "WarePlugin/EditPage/WareEditInterface.h"
#include "WarePlugin/commands/WareBasisRules.h"

#include <QString>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QQmlContext;
class QQuickWidget;
class QScrollArea;
class QTextEdit;

namespace Zentrova {
namespace ware {

class CategoryAttributeBrowser;
class SpecialAttrWidget;

// The editor's first page, "基本信息": title and ad words, the marketplace
// category with its attributes and brand, the shop categories, prices with
// their discount, stock, weight and package sizes, item number, UPC code,
// package listing, service, the special attributes and the main picture. The rules are
// WareBasisRules'; the page shows, marks, focuses and writes. A save writes
// the values whatever the checks say: the window stores incomplete goods.
class WareBasisInfo : public WareEditInterface
{
    Q_OBJECT

public:
    explicit WareBasisInfo(QWidget *parent = nullptr);

    // Why a picked picture can't be the main picture; empty when it can.
    static QString ImageRefusal(const QString &path, bool checkSize);

    bool SetWareData(entity::WareDataEntity *entity) override;
    bool SaveWareData(QStringList &errors) override;
    bool FillWareEntity(QStringList &errors, entity::WareDataEntity *entity) override;

    // False with the rule's text when a value may not be stored at all.
    bool AllowsInput(QString &error);
    // After the window's store: a stored change of the shop categories is
    // announced; a failed store keeps the stored ones for the next comparison.
    void SaveFinished(bool stored);
    void SetCopyMode(bool copy) { m_copyMode = copy; }

    // For the SKU page: the typed 岚港价 in 元, and the stock it sums up.
    double GetQxPrice() const;
    void SetStockNum(qint64 stock);
    void SetStockEditEnabled(bool enabled);

    // The main picture: a local file's path or an address, empty for none.
    void ShowMainImage(const QString &path);
    QString GetMainImagePath() const;

signals:
    void QxCatsChangedSignal(qint64 cid);
    void WareImageChange(QString path);
    void sigWareSellerCatChanged(qint64 wareId, QString strClientId, QString strSrcSellerCats,
                                 QString strDstSellerCats);

public slots:
    void OnDiscountChanged();
    void OnSellerCatsBtnClicked();
    void OnQXCatsBtnClicked();
    void OnImgSelectBtnClicked();
    void InitStockNum();
    void OnTextEditChanged();
    void OnWareTitleEditChanged(const QString &text);
    void OnWareAdContentEditChanged(const QString &text);
    void OnTextEdited();

private:
    void SetupUi();
    QGroupBox *CreateBasisGroup();
    QGroupBox *CreateCategoryGroup();
    QGroupBox *CreateExtGroup();
    QLayout *CreateMainImageBox();
    QLineEdit *AddEdit(QGridLayout *grid, const char *name, const QString &label, int row, int column,
                       const QString &unit, bool star);
    QWidget *StarLabel(QLabel *label);
    void InitControls();
    void SetTabOrder();
    void ConnectSignals();
    void LoadData();
    void LoadCategory();
    bool IsWithStock() const;
    bool PriceAllowed(QString &error);
    static bool HasSaleSkus(entity::WareDataEntity *ware);
    WareBasisRules::Form TypedForm() const;
    QWidget *FieldWidget(WareBasisRules::Field field) const;
    bool Report(bool passed, const WareBasisRules::Problem &problem, QStringList &errors);
    bool CheckNumbers(QStringList &errors);
    bool CheckStock(QStringList &errors);
    bool CheckRequired(QStringList &errors);
    bool FillAttributes(QStringList &errors, entity::WareDataEntity *ware);
    void WriteForm(entity::WareDataEntity *ware) const;
    void LoadMainImage();
    bool CheckImage(const QString &path, bool checkSize);
    bool CheckMainImage(QStringList &errors);
    bool SaveMainImage(QStringList &errors);
    bool IsLocalWare() const;
    static void SetErrorBorder(QWidget *widget);
    static void OneLine(QLineEdit *edit, const QString &text);

    QScrollArea *m_pBasisScroll = nullptr;
    QLineEdit *m_ptitleEdit = nullptr;
    QLineEdit *m_pAdContentEdit = nullptr;
    QLineEdit *m_pcostPriceEdit = nullptr;
    QLineEdit *m_pQXPriceEdit = nullptr;
    QLineEdit *m_pmarketPriceEdit = nullptr;
    QLineEdit *m_pdiscountEdit = nullptr;
    QLineEdit *m_pweightEdit = nullptr;
    QLineEdit *m_plengthEdit = nullptr;
    QLineEdit *m_pwideEdit = nullptr;
    QLineEdit *m_phighEdit = nullptr;
    QLineEdit *m_pitemNumEdit = nullptr;
    QLineEdit *m_pUPCEdit = nullptr;
    QLineEdit *m_pstockNumEdit = nullptr;
    QLabel *m_pstockNumLbl = nullptr;
    QLineEdit *m_pSellerCatsEdit = nullptr;
    QPushButton *m_pSellerCatsBtn = nullptr;
    QLineEdit *m_pQXCategoryEdit = nullptr;
    QPushButton *m_pQXCategoryBtn = nullptr;
    CategoryAttributeBrowser *m_pAttr = nullptr;
    SpecialAttrWidget *m_pSpecialAttr = nullptr;
    QTextEdit *m_pPackListingEdit = nullptr;
    QTextEdit *m_pServiceEdit = nullptr;
    QQuickWidget *m_pImgView = nullptr;
    QQmlContext *m_pContext = nullptr;
    QPushButton *m_pImgSelectBtn = nullptr;

    QString m_sellerCatIds;
    QString m_storedSellerCats;
    // The category whose attributes were loaded with the item.
    qint64 m_loadedCid = 0;
    entity::WareDataEntity *m_ware = nullptr;
    bool m_copyMode = false;
    // A picked picture waits for the save to be stored under the item's name.
    bool m_mainImageChanged = false;
};

} // namespace ware
} // namespace Zentrova
