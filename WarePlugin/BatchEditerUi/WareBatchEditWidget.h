#pragma once

#include "WarePlugin/BatchEditer/BatchEditSkuTree.h"
#include "WarePlugin/BatchEditer/BatchEditTable.h"
#include "WarePlugin/Database/entity/WARE_LIST_STRUCT.h"

#include <QFrame>
#include <QList>
#include <QScopedPointer>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace Zentrova {
namespace ware {

class WareBatchEditPage;

// The batch-edit window: the goods in a preview view, the page of the kind
// below it, and preview and save. It only shows: the values, limits and the
// saves are BatchEditTable's and BatchEditSkuTree's.
class WareBatchEditWidget : public QFrame
{
    Q_OBJECT

public:
    explicit WareBatchEditWidget(QWidget *parent = nullptr);
    ~WareBatchEditWidget() override;

    // Takes the caller's rows (its list is empty afterwards); editType is a BATCH_EDIT_TYPE.
    void SetBatchEditWares(QList<WARE_LIST_STRUCT> &wares, const int &editType);
    // Hands the rows back with the values the saves stored.
    void TakeWares(QList<WARE_LIST_STRUCT> &wares);

    bool m_bSaved = false;

signals:
    void sigWareSellerCatChanged(qint64 wareId, const QString &strClientId, const QString &strSrcSellerCats,
                                 const QString &strDstSellerCats);

private slots:
    void OnSave();
    void OnPreview();
    void OnClose();
    void OnChanged(bool bEnable);

private:
    void SetupUi();
    bool IsTreeKind() const;
    WareBatchEditPage *CreatePage();
    bool CheckPage();
    BatchEditTable::Rule PageRule() const;
    void InitPreviewTable();
    void InitPreviewTree();
    void AddTreeItem(const BatchEditSkuItem &item, const WARE_LIST_STRUCT &ware);
    void ReadChecks();
    void ShowTable();
    void ShowTree();
    void ShowMessages(const QStringList &messages);
    void PreviewDescriptions();
    bool SaveKind();

    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *label = nullptr;
    QPushButton *PreviewBtn = nullptr;
    QPushButton *SaveBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    WareBatchEditPage *m_pEditPage = nullptr;
    QWidget *m_pPreviewView = nullptr;
    QTableWidget *m_pTable = nullptr;
    QTreeWidget *m_pTree = nullptr;
    QList<WARE_LIST_STRUCT> m_lstWares;
    int m_nBatchEditType = -1;
    QScopedPointer<BatchEditTable> m_tableEdit;
    QScopedPointer<BatchEditSkuTree> m_treeEdit;
};

} // namespace ware
} // namespace Zentrova
