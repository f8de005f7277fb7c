#include "WarePlugin/EditPage/WareImgsPage.h"

#include "WarePlugin/Database/WareImgsOperator.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"

namespace Zentrova {
namespace ware {

namespace {

const qint16 kImageNew = 3;

} // namespace

WareImgsPage::WareImgsPage(QWidget *parent)
    : WareEditInterface(parent)
{
    setObjectName(QStringLiteral("WareImgsPage"));
}

bool WareImgsPage::SetWareData(entity::WareDataEntity *entity)
{
    m_ware = entity;
    return m_ware != nullptr;
}

bool WareImgsPage::SaveWareData(QStringList &errors)
{
    if (!m_modified)
        return true;
    const bool copied = !m_ware || CopyNewImages(errors);
    m_modified = false;
    return copied;
}

// A picture that can't be copied leaves the item, named once in errors.
bool WareImgsPage::CopyNewImages(QStringList &errors)
{
    bool copied = true;
    for (QList<entity::WareImgEntityPtr> &list : m_ware->ImageMap()) {
        qint64 index = 0;
        for (int i = 0; i < list.size();) {
            const entity::WareImgEntityPtr image = list.at(i);
            if (image->GetState() == kImageNew && !CopyImageToUserFolder(image)) {
                list.removeAt(i);
                copied = false;
                continue;
            }
            image->SetIndexId(index++);
            ++i;
        }
    }
    if (!copied)
        errors << tr("部分图片保存失败");
    return copied;
}

void WareImgsPage::SetLogoPath(const QString &path)
{
    Q_UNUSED(path)
}

void WareImgsPage::SetSkuColors(QList<SKU_ATT_VALUE_TYPE> colors, bool isInit)
{
    Q_UNUSED(colors)
    Q_UNUSED(isInit)
}

} // namespace ware
} // namespace Zentrova
