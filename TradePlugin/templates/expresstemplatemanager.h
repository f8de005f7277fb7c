#pragma once

#include "TradePlugin/templatefiles/WaybillFieldCatalogue.h"
#include "TradePlugin/templatefiles/WaybillTemplateFile.h"
#include "TradePlugin/templatecanvas/TemplateMgrBase.h"

#include <QList>
#include <QMap>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidgetItem;

namespace Zentrova {
namespace trade {

class DiagramScene;
class ExpressGraphicsView;
class TemplateFontToolBar;
class TemplateItemEditing;
class TemplateTreeWidget;
class WaybillFieldTree;
class WaybillTemplateFolders;

// The waybill template manager: the user's waybill templates in a list, the
// one picked designed on its picture (fields placed, styled, shown or hidden
// through the field tree, custom texts added), saved, restored from the
// installed copy, created, deleted and downloaded. The root form's page
// "快递单模板" and, in BaseDialog, the print dialogs' template editor: they
// call SetCurrentTemplate, then InitTemplate.
class expresstemplatemanager : public TemplateMgrBase
{
    Q_OBJECT

public:
    explicit expresstemplatemanager(QWidget *parent = nullptr);
    ~expresstemplatemanager() override;

    // The template to open first; a blank name is logged and changes nothing.
    void SetCurrentTemplate(const QString &name);
    // The argument is not used: the template of SetCurrentTemplate opens.
    void InitTemplate(QString templateName) override;
    // Pending changes saved to the open template when the merchant says so;
    // the list's current template becomes the open one.
    void CheckSaveModified();
    // The list's current template onto the canvas.
    void LoadTemplate();
    void SetModified(bool modified) override;
    void OnItemDeleted(TEMPLATE_ITEM_INFO item) override;
    void EditItemText(TemplateItemBase *item) override;
    void SetItemChecked(TEMPLATE_ITEM_INFO item, bool checked) override;
    virtual void CloseParentDialog();

public slots:
    void SetToolBarEnableAndStatus(bool bEnabled, TemplateItemBase *item) override;

private slots:
    void ShowOrHideCustomItems(QTreeWidgetItem *node, int column);
    void SelectItemInComboBox(int index);
    void OnSaveExpressBtn();
    void OnRecoverExpressBtn();
    void OnNewExpressTemplateBtn();
    void OnDeleteExpressTemplateBtn();
    void OnDownTemplateBtnClicked();
    void OnDownTemplateFinished(const QString &name);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildForm();
    QWidget *BuildListPanel();
    QWidget *BuildCanvasPanel();
    QLayout *BuildStatusRow();
    void SetTabOrder();
    void BuildEditing();
    bool PrepareFolders();
    void FillTemplateList();
    void ConnectForm();
    void ConnectList(bool connected);
    void ConnectTree(bool connected);
    bool ClearTemplate();
    void LoadGroupItems(QTreeWidgetItem *groupNode, const QList<WaybillTemplateFile::Group> &groups);
    void AddGroupItems(QTreeWidgetItem *groupNode, const WaybillFieldCatalogue::Catalogue &catalogue,
                       const QList<TEMPLATE_ITEM_INFO> &records);
    TemplateItemBase *AddItem(const QString &group, const TEMPLATE_ITEM_INFO &record);
    TemplateItemBase *FindItem(const QString &group, const QString &type) const;
    void AddFieldItem(QTreeWidgetItem *node, const QString &group, const QString &key);
    bool SaveTemplate();
    void AskToSave();
    QString TemplateFile(const QString &name, const char *file) const;

    QComboBox *m_templateList = nullptr;
    QPushButton *m_downloadBtn = nullptr;
    QPushButton *m_newBtn = nullptr;
    QPushButton *m_deleteBtn = nullptr;
    TemplateTreeWidget *m_treeWidget = nullptr;
    ExpressGraphicsView *m_view = nullptr;
    QLabel *m_sizeLabel = nullptr;
    QPushButton *m_saveBtn = nullptr;
    QPushButton *m_recoverBtn = nullptr;
    TemplateFontToolBar *m_toolBar = nullptr;
    TemplateItemEditing *m_editing = nullptr;
    WaybillFieldTree *m_fieldTree = nullptr;
    WaybillTemplateFolders *m_folders = nullptr;
    DiagramScene *m_scene = nullptr;

    QString m_CurrentTemplate;
    QString m_RequestedTemplate;
    float m_width = 0;
    float m_height = 0;
    int m_UserType = 0;
    bool m_bModified = false;
    QMap<QString, QList<TemplateItemBase *>> m_GroupItems;
    QList<TEMPLATE_ITEM_INFO> m_HiddenReceiverRecords;
};

} // namespace trade
} // namespace Zentrova
