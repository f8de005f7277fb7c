#pragma once

#include "WarePlugin/Database/entity/VenderShopCategoryEntity.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/excelimport/VenderColumn.h"

#include <QFrame>
#include <QList>
#include <QMap>

#include <memory>

class QCloseEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace Zentrova {
namespace ware {

class WareExcelImport;
class WareVenderImportDelegate;
class WareVenderImportModel;

// The back-office import's page inside BaseDialog<WareVenderImportDlg>: the
// merchant chooses a marketplace category and a workbook the back office
// exported, the column that identifies a goods item, and what each column
// fills; the import then stores one new local goods item per identifying
// text and announces each stored one.
class WareVenderImportDlg : public QFrame
{
    Q_OBJECT

public:
    using WareDataEntity = entity::WareDataEntity;

    explicit WareVenderImportDlg(QWidget *parent = nullptr);
    ~WareVenderImportDlg() override;

    // Runs the import on the mapped columns; true when it ran to its end,
    // also when items failed or the window was closed meanwhile.
    bool ImportWares();
    // The import's steps for one row of the mapped columns: the item's fields
    // and attributes, a SKU of the row added to the item, a new item's id,
    // status and time. The import runs the same steps through
    // VenderWareConversion, which looks each column up once for all the rows.
    static void FillWareFromRow(const QList<VenderColumn> &columns, int row, WareDataEntity *ware);
    static void AddSkuFromRow(const QList<VenderColumn> &columns, int row, WareDataEntity *ware);
    static void InitImportedWare(WareDataEntity *ware);

signals:
    // Each goods item stored: the item (the receiver's from then on), its
    // status and seller categories before.
    void OneWareImportFinished(WareDataEntity *ware, WareDataEntity::ENUM_WARE_STATUS before,
                               QString shopCategorysBefore);

public slots:
    void OnFileSelectBtnClick();
    void OnApplyBtnClick();
    void OnCloseBtnClick();
    void OnCategoryLevChanged(int index);
    void OnIdentifyBtnClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildForm();
    QWidget *BuildConditionPage();
    QWidget *BuildShowPage();
    void InitState();
    void LoadCategories();
    void FillCategoryCombo(QComboBox *combo, qint64 parentId);
    qint64 NextParentOf(qint64 id);
    void EnableLeafSteps();
    QString SelectExcelFile();
    void OpenWorkbook(const QString &path);
    void ReadColumns();
    void InitReadProgress();
    void FailReading();
    void CreateMappingTable();
    bool IdentifyColumnIsSet();
    void InitImportProgress(int wares);

    QMap<qint64, entity::VenderShopCategoryEntityPtr> m_categoryById;
    qint64 m_leafCategory = -1;
    QList<VenderColumn> m_columns;
    std::unique_ptr<WareExcelImport> m_reader;
    WareVenderImportModel *m_model = nullptr;
    WareVenderImportDelegate *m_delegate = nullptr;
    int m_identifyColumn = -1;
    bool m_finished = false;
    bool m_busy = false;

    QStackedWidget *m_stackedWidget;
    QComboBox *m_CategoryLev1;
    QComboBox *m_CategoryLev2;
    QComboBox *m_CategoryLev3;
    QLineEdit *m_pFileSelectEdit;
    QPushButton *m_pfileSelectBtn;
    QProgressBar *m_pReadProgressBar;
    QComboBox *m_pIdentifyComboBox;
    QPushButton *m_pIdentifyBtn;
    QPushButton *m_pApplyBtn;
    QTableView *m_pTableView;
    QProgressBar *m_pImportProgressBar;
    QPushButton *m_pCloseBtn;
};

} // namespace ware
} // namespace Zentrova
