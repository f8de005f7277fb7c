#pragma once

#include "WarePlugin/Database/entity/WareImgEntity.h"

#include <QList>
#include <QObject>
#include <QString>

namespace Zentrova {
namespace ware {

// The pictures of the colour the images page shows, mirrored into its QML
// list: row r of the list is record r of the shown records. The QML root is
// called by function name only (rowCount, addImage, deleteImage,
// setMainImage, clearImage), so any object with those functions serves.
// The records are shared with the item's picture map.
class WareImgsManager : public QObject
{
    Q_OBJECT

public:
    // A record's state: marked deleted, or new with its file still at img_url.
    static const qint16 kDeleted = 1;
    static const qint16 kNew = 3;

    WareImgsManager(QObject *root, const QString &uid, QObject *parent = nullptr);

    int RowCount();
    // A plain name that is not a file here is one of the pictures folder;
    // an address or a path goes to the list as it is.
    void AddImageItem(const QString &path, bool isMain);
    void ClearImages();
    // Starts a colour: records marked deleted are kept aside, not shown.
    void SetImages(const QList<entity::WareImgEntityPtr> &images);
    // The first picture of an empty list becomes the main one.
    void AddImages(const QList<entity::WareImgEntityPtr> &images);
    bool GetImages(QList<entity::WareImgEntityPtr> &out) const;
    // The shown records, then those marked deleted.
    bool GetAllImages(QList<entity::WareImgEntityPtr> &out) const;
    // After the merchant confirmed: a new record is dropped, a stored one
    // marked deleted and kept aside for the save.
    void DeleteImage(int row);

public slots:
    void OnSetMainBtnClicked(int row);
    void OnDelBtnClicked(int row);

signals:
    void TipMessage(QString strMessage, int timeOut = 3000);
    void MainImgChangedSignal();
    void DelBtnClicked(int row);
    void DeleteImgSignal();

private:
    bool IsShownRow(int row) const;

    QObject *m_root;
    QString m_uid;
    QList<entity::WareImgEntityPtr> m_shown;
    QList<entity::WareImgEntityPtr> m_deleted;
};

} // namespace ware
} // namespace Zentrova
