#pragma once

#include "WarePlugin/Database/entity/SKU_ATT_VALUE_TYPE.h"
#include "WarePlugin/Database/entity/WareImgEntity.h"
#include "WarePlugin/EditPage/WareEditInterface.h"

#include <QList>
#include <QMap>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class QQuickWidget;
class QTimer;

namespace Zentrova {
namespace ware {

class WareImgsManager;

// The editor's page "主图管理": the item's pictures per colour in a QML list,
// at most six of 800 × 800 px and 1 MiB each, one of them the main one. The
// work stays in the item's picture map; a save copies new pictures into the
// pictures folder and deletes the rows of removed colours, and the files of
// deleted pictures go only once the window's store committed.
class WareImgsPage : public WareEditInterface
{
    Q_OBJECT

public:
    explicit WareImgsPage(QWidget *parent = nullptr);

    bool SetWareData(entity::WareDataEntity *entity) override;
    bool SaveWareData(QStringList &errors) override;
    // The window's save is over, stored or not (refused before its store or
    // rolled back): the files of deleted pictures go when it committed, and
    // stay, still named by the stored rows, when it did not.
    void SaveFinished(bool stored);

    // Set by the window right after SetWareData: true for a copy with pictures.
    void SetModified(bool modified) { m_modified = modified; }
    bool IsModified() const { return m_modified; }
    void SetSkuColors(QList<SKU_ATT_VALUE_TYPE> colors, bool isInit);
    void SetLogoPath(const QString &path);
    // The checks of a choice of files and, when all pass, their addition.
    void AddChosenFiles(const QStringList &files);
    // The refusal of one chosen file, empty when it passes; silent for a file
    // that is not there at all. The picture gate judges it before it is decoded.
    static QString CheckChosenFile(const QString &file, bool &silent);
    WareImgsManager *Manager() const { return m_manager; }

    // Digest of a picture file, the hex MD5 of its bytes' hex text; empty
    // when it can't be read.
    static QString GetFileDigest(const QString &path);
    // The name a picture gets in the pictures folder, after its content, the
    // colour and the item, with the file's extension.
    static QString MakeImageName(const QString &path, qint64 colorId, const QString &clientId);

public slots:
    void OnSelectImg();
    void OnCurIndexChanged(int index);
    void OnDelImgBtnClicked(int row);
    void ClearMessage();
    void ShowMessage(const QString &message, int timeOut = 3000);

private:
    void MarkModified();
    void BuildForm();
    QLabel *RulesLabel();
    void RefreshColorCombo();
    void UpdateSelectButton(qint64 colorId);
    bool HasColors() const { return !m_curColors.isEmpty(); }
    bool FitsColorMode(qint64 colorId) const;
    bool IsOnlineWare() const;
    qint64 ComboColorId() const;
    void StoreCurrentColorImages();
    void TryAddLogoImage(const QString &clientId, qint64 colorId);
    void AddLocalImages(const QStringList &paths);
    bool IsShownDuplicate(const QString &digest, const QList<entity::WareImgEntityPtr> &images) const;
    bool SaveColors(QStringList &errors);
    bool IsColorInUse(qint64 colorId) const;
    bool DropOldColor(qint64 colorId, QStringList &errors);
    bool PrepareImagesForSave(QList<entity::WareImgEntityPtr> &images, QStringList &errors);
    bool DeleteColorImages(qint64 colorId, QStringList &errors);
    static bool HoldsColor(const QList<SKU_ATT_VALUE_TYPE> &colors, qint64 colorId);

    QComboBox *m_SKUColorCombo = nullptr;
    QPushButton *m_SelectImgBtn = nullptr;
    QLabel *m_TipMessage = nullptr;
    QQuickWidget *m_pQmlView = nullptr;
    entity::WareDataEntity *m_ware = nullptr;
    QList<SKU_ATT_VALUE_TYPE> m_curColors;
    QList<SKU_ATT_VALUE_TYPE> m_savedColors;
    QTimer *m_tipTimer = nullptr;
    qint64 m_curColorId = 0;
    bool m_modified = false;
    QString m_logoPath;
    WareImgsManager *m_manager = nullptr;
    // Names whose files go once the store committed.
    QStringList m_pendingRemovals;
    // The last save's walk ran and awaits the store's outcome.
    bool m_walked = false;
    QMap<qint64, QList<entity::WareImgEntityPtr>> m_mapBeforeWalk;
};

} // namespace ware
} // namespace Zentrova
