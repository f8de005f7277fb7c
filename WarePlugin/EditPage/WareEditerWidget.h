#pragma once

#include "WarePlugin/Database/entity/SKU_ATT_VALUE_TYPE.h"
#include "WarePlugin/Database/entity/WARE_LIST_STRUCT.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace Zentrova {
namespace ware {

namespace entity {
class WareDataEntity;
}

class WareBasisInfo;
class WareEditInterface;
class WareImgsPage;
class WareMarkpane;
class WareSkuPage;

// The goods editor: one item of the local goods database on four pages
// (基本信息, 销售属性, 主图管理, 商品描述), with a preview and a save in the
// tab bar's corner. Saving stores the item locally and leaves the upload to
// the goods synchronisation; an incomplete item is stored all the same and
// the pages' messages are listed. The goods list embeds one beside its table
// and opens others in a dialog that a stored, complete save closes.
class WareEditerWidget : public QWidget
{
    Q_OBJECT

public:
    enum ENUM_EDIT_MODE { EDIT_WARE = 0, NEW_WARE = 1, NEW_TEMPLATE = 2, COPY_WARE = 3 };
    enum PageTab { BasisTab = 0, SkuTab = 1, ImagesTab = 2, DescriptionTab = 3 };

    explicit WareEditerWidget(QWidget *parent = nullptr);
    ~WareEditerWidget() override;

    // Mode 0 edits the stored item of clientId, 1 a new item of the local
    // store, 2 a new template, 3 a new item copied from the stored item of
    // clientId. closeAfterSave closes the surrounding dialog after a stored,
    // complete save. False when the item could not be read or the mode is unknown.
    bool SetWare(const QString &clientId, const int &mode, bool closeAfterSave);
    QString GetClientId() const;
    void SetEditEnabled(bool enabled);
    void SetPreviewEnabled(bool enabled);
    // Asks whether to save pending changes and saves on Yes. False when the
    // question went unanswered (Escape) or the save was refused or failed:
    // the input stays in the pages then, and the caller stays where it is.
    bool PromptSaveIfModified();

    // What a dialog's opener reads after the dialog closed.
    entity::WareDataEntity *GetWareEntity() const { return m_ware; }
    bool IsSaved() const { return m_saved; }
    bool IsModified() const { return m_modified; }

signals:
    // isTrue 0: the editor's own status text; 1: the item's stored error text;
    // 2 with an empty text clears both.
    void WareStatusChanged(QString msg, int isTrue);
    void SaveChangeSuccess(WARE_LIST_STRUCT wareStruct);
    void sigWareSellerCatChanged(qint64 wareId, QString strClientId, QString strSrcSellerCats,
                                 QString strDstSellerCats);

public slots:
    void onPreview();
    void OnSave();
    void OnQxCatsChanged(qint64 cid);
    void OnSkuColorChanged(QList<SKU_ATT_VALUE_TYPE> colorValue, bool isInit);
    void OnLogoPathChanged(QString logoPath);
    void OnWareChanged();
    void OnTabChanged(int index);

protected:
    void closeEvent(QCloseEvent *event) override;
    // Puts page on tab in place of the page there, which is deleted.
    void SetPage(PageTab tab, WareEditInterface *page, const QString &title);

private:
    void SetupUi();
    void CreatePages();
    QWidget *CreateSaveWidget();
    WareBasisInfo *Basis() const;
    WareSkuPage *SkuPage() const;
    WareImgsPage *ImagesPage() const;
    WareMarkpane *DescriptionPage() const;

    void ResetWare(const QString &clientId);
    bool LoadForMode(const QString &clientId, int mode);
    bool LoadForEdit();
    void LoadForCopy(const QString &sourceId);
    void StartNew(qint16 status);
    void ShowTemplateName(const QString &name, const QString &buttonText);
    void HideTemplateName(const QString &buttonText);
    void HandToPages();

    bool Save();
    bool AskPages(QStringList &errors);
    bool FillPreview(QStringList &errors, entity::WareDataEntity *copy);
    void ShowMessages(const QStringList &errors);
    bool TakeTemplateName(QString &name);
    void TellPagesSaveEnded(bool stored);
    void FinishSave(bool stored, bool complete);
    void ShowStoredState();

    QTabWidget *m_tabs = nullptr;
    QWidget *m_saveWidget = nullptr;
    std::array<WareEditInterface *, 4> m_pages{};
    QLineEdit *m_templateNameEdit = nullptr;
    QPushButton *m_previewBtn = nullptr;
    QPushButton *m_saveBtn = nullptr;

    QString m_clientId;
    entity::WareDataEntity *m_ware = nullptr;
    bool m_saved = false;
    int m_mode = EDIT_WARE;
    bool m_modified = false;
    bool m_closeAfterSave = false;
};

} // namespace ware
} // namespace Zentrova
