#pragma once

#include "WarePlugin/Database/entity/WareImgEntity.h"

#include <QList>
#include <QMap>
#include <QString>

namespace Zentrova {
namespace ware {

namespace entity {
class WareDataEntity;
}

// The picture files of goods in the current user's pictures folder. Local
// goods keep their pictures there and store only the file names; marketplace
// pictures are addresses until they are downloaded. A failure is logged and
// leaves the picture out (or an address as it was); it never stops a walk.

using WareImageMap = QMap<qint64, QList<entity::WareImgEntityPtr>>;

// Downloads url into dir under the last segment of its path, "/n2/" read as
// "/n0/" (the full-size picture); true at once when that file is there.
bool DownloadWareImage(const QString &url, const QString &dir, int timeOutMs);
// Where a main picture is stored for an item: named after its content and the
// item, so the same picture for another item gets a file of its own. Empty
// when the source can't be read or there is no pictures folder.
QString MakeLogoFilePath(const QString &source, const QString &clientId);
// Brings the main picture into the folder under the item's client_id.
void SaveWareLogoImage(entity::WareDataEntity *item);
// Brings every colour picture into the folder under the item's client_id.
void SaveWareImages(entity::WareDataEntity *item);
void SaveWareImageMap(WareImageMap &images);
// Readies the pictures of an item copied from another (a new client_id
// already given): records marked deleted go, the others get state, a name of
// the copy's own and their source file as img_url. No file is copied here.
void PrepareCopiedWareImages(entity::WareDataEntity *item, qint16 state);
// Copies a new picture (state 3) from its img_url to its name in the folder;
// then img_url is its name and its state 2. False, logged, when the source is
// missing, empty or above 1 MiB, or the copy fails.
bool CopyImageToUserFolder(const entity::WareImgEntityPtr &image);
// Removes the colour pictures' files and empties the item's picture map.
void DeleteWareImageFiles(entity::WareDataEntity *item);
void DeleteImageMapFiles(WareImageMap &images);

} // namespace ware
} // namespace Zentrova
