#pragma once

#include "WarePlugin/Database/entity/WARE_LIST_STRUCT.h"

#include <QString>
#include <QWidget>

class Markpane;
class QFormLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace Zentrova {
namespace ware {

namespace entity {
class WareDataEntity;
}

// The goods editor: one item of the local goods database, its title, item
// number, 岚港价, stock, shop categories and description. Saving stores the
// item locally and leaves the upload to the goods synchronisation. The goods
// list embeds one beside its table and opens others in a dialog that closes
// after a save.
class WareEditerWidget : public QWidget
{
    Q_OBJECT

public:
    enum ENUM_EDIT_MODE { EDIT_WARE = 0, NEW_WARE = 1, NEW_TEMPLATE = 2, COPY_WARE = 3 };

    explicit WareEditerWidget(QWidget *parent = nullptr);
    ~WareEditerWidget() override;

    // Mode 0 edits the stored item of clientId, 1 a new item of the local
    // store, 2 a new template, 3 a new item copied from the stored item of
    // clientId. inDialog closes the surrounding dialog after a save. False
    // when the item could not be read or the mode is unknown.
    bool SetWare(const QString &clientId, const int &mode, bool inDialog);
    QString GetClientId() const;
    void SetEditEnabled(bool enabled);
    void SetPreviewEnabled(bool enabled);
    // Asks whether to save pending changes and saves on Yes. False when the
    // save was refused or failed: the changes stay pending in the form then.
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
    void OnSave();
    void onPreview();
    void OnWareChanged();
    void OnTabChanged(int index);

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void OnDescChanged();
    void OnSellerCatsBtnClicked();

private:
    bool Save();
    void SetupUi();
    QWidget *CreateBasisPage();
    QHBoxLayout *CreateSellerCatsRow(QWidget *page);
    QWidget *CreateSaveWidget();
    void ConnectChanges();
    void ResetWare(const QString &clientId);
    bool LoadForMode(const QString &clientId, int mode);
    bool LoadForEdit();
    void LoadForCopy(const QString &sourceId);
    void StartNew(qint16 status);
    void ShowTemplateName(const QString &name, const QString &buttonText);
    void HideTemplateName(const QString &buttonText);
    void ShowWare();
    bool TakeTemplateName();
    bool FormAllowed();
    bool PriceAllowed(QString &error);
    qint64 TypedPrice() const;
    void WriteForm();
    void AnnounceSellerCats(bool stored, const QString &before);
    void CopyPicturesOnce();
    bool StoreWare();
    void FinishSave(bool stored);
    void ShowStoredState();
    bool IsWithStock() const;

    QTabWidget *m_tabs = nullptr;
    QFormLayout *m_form = nullptr;
    QLineEdit *m_titleEdit = nullptr;
    QLineEdit *m_itemNumEdit = nullptr;
    QLineEdit *m_priceEdit = nullptr;
    QLineEdit *m_stockEdit = nullptr;
    QLineEdit *m_sellerCatsEdit = nullptr;
    QString m_sellerCatIds;
    Markpane *m_descEdit = nullptr;
    QLineEdit *m_templateNameEdit = nullptr;
    QPushButton *m_previewBtn = nullptr;
    QPushButton *m_saveBtn = nullptr;

    QString m_clientId;
    entity::WareDataEntity *m_ware = nullptr;
    bool m_saved = false;
    int m_mode = EDIT_WARE;
    bool m_modified = false;
    bool m_closeAfterSave = false;
    // The description page loads asynchronously: until the merchant changed
    // it, the stored text is the one to keep.
    bool m_descChanged = false;
    // A copy still shares its source's picture files until its first save.
    bool m_copyPictures = false;
};

} // namespace ware
} // namespace Zentrova
