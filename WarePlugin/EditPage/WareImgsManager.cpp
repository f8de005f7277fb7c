/*
 * Keeps two lists of records, shown and marked deleted, in step with a QML list. Each change goes
 * to the records and to the QML list in the same call, so the row number that comes back with a
 * button click finds its record. Deleting takes two steps: the click is passed on as
 * DelBtnClicked, and the owner calls DeleteImage once the merchant has agreed.
 */
#include "WarePlugin/EditPage/WareImgsManager.h"

#include "WarePlugin/Database/WareImageFiles.h"

#include <QFileInfo>
#include <QVariant>

namespace Zentrova {
namespace ware {

WareImgsManager::WareImgsManager(QObject *root, const QString &uid, QObject *parent)
    : QObject(parent)
    , m_root(root)
    , m_uid(uid)
{
    // The signals are looked up by their signature text at run time, so a signal renamed in the
    // QML does not show up when compiling.
    connect(m_root, SIGNAL(signalSetMainBtnClicked(int)), this, SLOT(OnSetMainBtnClicked(int)));
    connect(m_root, SIGNAL(signalDeleteBtnClicked(int)), this, SLOT(OnDelBtnClicked(int)));
}

int WareImgsManager::RowCount()
{
    // A root without a rowCount function leaves the variant invalid, and toInt() then gives 0.
    QVariant count;
    QMetaObject::invokeMethod(m_root, "rowCount", Q_RETURN_ARG(QVariant, count));
    return count.toInt();
}

// Only a plain name is joined to the folder: a name of the item or the
// database never reaches a file outside it.
void WareImgsManager::AddImageItem(const QString &path, bool isMain)
{
    QString shown = path;
    if (!QFileInfo::exists(path) && !path.startsWith(QLatin1String("http")) && IsLocalImageName(path))
        shown = LocalImageFilePath(m_uid, path);
    QMetaObject::invokeMethod(m_root, "addImage", Q_ARG(QVariant, shown), Q_ARG(QVariant, isMain));
}

void WareImgsManager::ClearImages()
{
    // The records marked deleted go too, so whoever still needs them calls GetAllImages first, as
    // the page does when it leaves a colour.
    QMetaObject::invokeMethod(m_root, "clearImage");
    m_shown.clear();
    m_deleted.clear();
}

void WareImgsManager::SetImages(const QList<entity::WareImgEntityPtr> &images)
{
    ClearImages();
    for (const entity::WareImgEntityPtr &image : images) {
        if (!image)
            continue;
        if (image->GetState() == kDeleted) {
            m_deleted << image;
            continue;
        }
        m_shown << image;
        AddImageItem(image->GetImgUrl(), image->GetIsMain());
    }
}

void WareImgsManager::AddImages(const QList<entity::WareImgEntityPtr> &images)
{
    for (const entity::WareImgEntityPtr &image : images) {
        if (!image)
            continue;
        // Checked before the row is added: of three files added to an empty list the first becomes
        // main, and the second already finds a count of 1.
        if (RowCount() == 0 && !image->GetIsMain())
            image->SetIsMain(true);
        m_shown << image;
        AddImageItem(image->GetImgUrl(), image->GetIsMain());
    }
}

bool WareImgsManager::GetImages(QList<entity::WareImgEntityPtr> &out) const
{
    out = m_shown;
    return true;
}

bool WareImgsManager::GetAllImages(QList<entity::WareImgEntityPtr> &out) const
{
    out = m_shown + m_deleted;
    return true;
}

void WareImgsManager::DeleteImage(int row)
{
    if (!IsShownRow(row))
        return;
    const entity::WareImgEntityPtr image = m_shown.takeAt(row);
    if (image->GetState() != kNew) {
        image->SetState(kDeleted);
        m_deleted << image;
    }
    QMetaObject::invokeMethod(m_root, "deleteImage", Q_ARG(QVariant, row));
    emit DeleteImgSignal();
}

void WareImgsManager::OnSetMainBtnClicked(int row)
{
    if (!IsShownRow(row) || m_shown.at(row)->GetIsMain())
        return;
    // One pass sets the new flag and clears the old one: choosing row 2 of three gives false,
    // false, true.
    for (int i = 0; i < m_shown.size(); ++i)
        m_shown.at(i)->SetIsMain(i == row);
    QMetaObject::invokeMethod(m_root, "setMainImage", Q_ARG(QVariant, row));
    emit MainImgChangedSignal();
}

void WareImgsManager::OnDelBtnClicked(int row)
{
    if (!IsShownRow(row))
        return;
    if (m_shown.at(row)->GetIsMain()) {
        emit TipMessage(tr("主图是不能删除的！~~"), 3000);
        return;
    }
    emit DelBtnClicked(row);
}

bool WareImgsManager::IsShownRow(int row) const
{
    return row >= 0 && row < m_shown.size();
}

} // namespace ware
} // namespace Zentrova
