#pragma once

#include "TradePlugin/templatefiles/SlipFieldCatalogue.h"
#include "TradePlugin/templatecanvas/TemplateMgrBase.h"

#include <QList>
#include <QMap>
#include <QPointF>
#include <QString>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTreeWidgetItem;
class QUndoStack;

namespace Zentrova {
namespace trade {

class DiagramScene;
class ExpressGraphicsView;
class TemplateFontToolBar;
class TemplateItem;
class TemplateItemEditing;
class TemplateTreeWidget;
struct INVOICE_TEMPLATE_INFO;

// The out-storage slip template editor: the user's slip templates listed
// from the slip template store, the chosen one drawn on the canvas with its
// fields switched on and off in the field tree, moved, resized, restyled and
// joined by free texts, and written back through the store. It also creates,
// deletes, resizes and restores templates. A page of the order plug-in's
// management tree, and a dialog of the slip print dialogs.
class InvoiceTemplateDlg : public TemplateMgrBase
{
    Q_OBJECT

public:
    explicit InvoiceTemplateDlg(QWidget *parent = nullptr);
    ~InvoiceTemplateDlg() override;

    void InitTemplate(QString templateName) override;
    void SetModified(bool modified) override;
    void OnItemDeleted(TEMPLATE_ITEM_INFO record) override;
    void EditItemText(TemplateItemBase *item) override;
    void SetItemChecked(TEMPLATE_ITEM_INFO record, bool checked) override;
    virtual void CloseParentDialog();

    // Asks whether to save unsaved changes; true when they were saved, else
    // the canvas is rebuilt from the store.
    bool CheckSaveModified();
    void ShowCurrentTemplate();
    // After a template package import: the shown template read from disk again.
    void InitTemplates();

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void OnSelectItemInComboBox(int index);
    void OnShowTemplateItems(QTreeWidgetItem *item, int column);
    void OnNewBtnClicked();
    void OnDelBtnClicked();
    void OnModifyBtnClicked();
    void OnSaveBtnClicked();
    void OnRecoverBtnClicked();

public slots:
    void SetToolBarEnableAndStatus(bool bEnabled, TemplateItemBase *item) override;

private:
    void BuildForm();
    void InitToolBar();
    QWidget *BuildTemplateColumn();
    QWidget *BuildCanvasColumn();
    QHBoxLayout *BuildBottomRow(QWidget *frame);
    void SetTabOrder();
    void ConnectSignals();
    void FillTemplateList(const QString &templateName);
    QString GetCurrentTemplateName() const;
    void UpdateTemplateButtons();
    bool ClearTemplate();
    void ShowTemplateRecord(const INVOICE_TEMPLATE_INFO &record);
    void InitItemTree();
    void InitTreeGroups();
    void InitTreeFields();
    void LoadGroupItems(QTreeWidgetItem *groupRow);
    TemplateItem *CreateItem(const TEMPLATE_ITEM_INFO &record);
    void SetFieldCheckState(QTreeWidgetItem *groupRow, const QString &key, Qt::CheckState state);
    // The first row of the key in every group.
    void SetFieldRows(const QString &key, Qt::CheckState state);
    void ConnectTree(bool connected);
    void AddCustomText(TemplateItemBase *item);
    void SaveTemplate();
    // The canvas rebuilt from the store.
    void DropChanges();
    void CreateNewTemplate(const QString &name, float width, float height);
    void RemoveTemplatesFromList(const QStringList &names);
    void ChangeTemplateSize(const QString &name, float width, float height);
    void DisableFontTools();

    QComboBox *m_pTemplateList = nullptr;
    QPushButton *m_pModifyBtn = nullptr;
    QPushButton *m_pNewBtn = nullptr;
    QPushButton *m_pDelBtn = nullptr;
    TemplateTreeWidget *m_pInvoiceItemTree = nullptr;
    ExpressGraphicsView *m_pGraphicsView = nullptr;
    QLabel *m_pRealSizeLabel = nullptr;
    QPushButton *m_pSaveBtn = nullptr;
    QPushButton *m_pRecoverBtn = nullptr;

    DiagramScene *m_pScene = nullptr;
    QString m_strTemplateName;
    float m_fWidth = 0;
    float m_fHeight = 0;
    bool m_bModified = false;
    QMap<QString, SlipFieldCatalogue::FieldList> m_mapFieldCatalogue;
    QMap<QString, QList<TemplateItemBase *>> m_mapGroupItems;
    QUndoStack *m_pUndoStack = nullptr;
    TemplateFontToolBar *m_pToolBar = nullptr;
    // The tool bar, the canvas's menu, free texts and their in-place editor.
    TemplateItemEditing *m_pItemEditing = nullptr;
};

} // namespace trade
} // namespace Zentrova
