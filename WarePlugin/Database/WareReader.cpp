/*
 * Fills an item from three queries keyed by client_id: its row, then its SKUs, then its pictures.
 * The constructor opens the connection and prepares four statements, two of them being variants of
 * the SKU query, and Read later binds a new client_id to them for each item. The row comes first
 * because it decides whether the item exists; SKUs and pictures are queried only when it does.
 * Columns reach the item either by property name or by position, so the SELECT lists and the code
 * that reads them have to change together.
 */
#include "WarePlugin/Database/WareReader.h"

#include "WarePlugin/Database/WareDbConnection.h"
#include "WarePlugin/Database/dml/WareSkuDml.h"
#include "common/utils/ZLog.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlRecord>

namespace Zentrova {
namespace ware {
namespace database {

namespace {

// The ware_ext columns stand first in the row query, at positions 0 to 3, so the columns of a.*
// begin at 4. A further b. column in the SELECT shifts them and needs this count raised.
const int kExtColumns = 4;

// Every use of a statement ends with finish(): a statement left stepping
// would keep its read snapshot open between two items.
bool Exec(QSqlQuery &query, const QString &clientId)
{
    query.bindValue(0, clientId);
    return query.exec();
}

} // namespace

WareReader::WareReader()
{
    // The connection has to be opened first, because Prepare builds its queries on m_db. The chain
    // stops at the first failure, which leaves m_valid false and the later statements unprepared.
    m_valid = WareDbConnection::Open(QStringLiteral("Ware"), m_db)
              && Prepare(m_row, QStringLiteral("SELECT b.producter,b.wrap,b.pack_listing,b.service, a.* FROM "
                                               "ware_data a LEFT JOIN ware_ext b ON a.client_id=b.client_id  WHERE "
                                               "a.client_id=?"))
              && Prepare(m_skus, dml::WareSkuDml::SelectSkusSql(true))
              && Prepare(m_skusWithAttributes, dml::WareSkuDml::SelectSkusSql(false)) && Prepare(m_images, ImagesSql());
}

WareReader::~WareReader() = default;

bool WareReader::Prepare(QSqlQuery &query, const QString &sql)
{
    // The member was built before m_db was connected, so it is replaced by a query bound to that
    // connection. Forward-only mode must be set before the statement runs; it spares Qt from
    // caching rows that are read just once.
    query = QSqlQuery(m_db);
    query.setForwardOnly(true);
    return query.prepare(sql);
}

bool WareReader::IsValid() const
{
    return m_valid;
}

bool WareReader::Read(const QString &clientId, entity::WareDataEntity *ware, bool allSkus, bool &found)
{
    // Cleared before the checks, so a call that fails early doesn't leave the caller with the
    // answer for the previous item.
    found = false;
    if (!m_valid || !ware || !ReadRow(clientId, ware, found))
        return false;
    if (found) {
        ReadSkus(clientId, ware, allSkus);
        ReadImages(clientId, ware);
    }
    return true;
}

bool WareReader::ReadRow(const QString &clientId, entity::WareDataEntity *ware, bool &found)
{
    if (!Exec(m_row, clientId)) {
        ZLOG_ERROR("main", QCoreApplication::translate("WareDb", "获取商品信息失败clientid=%1").arg(clientId)
                               + m_row.lastError().text());
        return false;
    }
    found = m_row.next();
    if (found) {
        const QSqlRecord row = m_row.record();
        // Columns are matched to the item's declared properties by name, and a column without such
        // a property is skipped. A new ware_data column is therefore picked up as soon as the
        // entity declares a property of the same name.
        for (int i = kExtColumns; i < row.count(); ++i) {
            const QByteArray name = row.fieldName(i).toUtf8();
            if (entity::WareDataEntity::staticMetaObject.indexOfProperty(name.constData()) >= 0)
                ware->setProperty(name.constData(), row.value(i));
        }
        const entity::WareDataExtEntityPtr ext = ware->GetExtEntity();
        ext->SetProducter(row.value(0).toString());
        ext->SetWrap(row.value(1).toString());
        ext->SetPackListing(row.value(2).toString());
        ext->SetService(row.value(3).toString());
        // Both ids come from the item instead of the join, so the extension carries them even when
        // there is no ware_ext row. The LEFT JOIN then yields nulls, which the four texts above
        // take as empty.
        ext->SetClientId(ware->GetClientId());
        ext->SetWareId(ware->GetWareId());
    }
    m_row.finish();
    return true;
}

bool WareReader::ReadSkus(const QString &clientId, entity::WareDataEntity *ware, bool allSkus)
{
    QSqlQuery &query = allSkus ? m_skus : m_skusWithAttributes;
    if (!Exec(query, clientId)) {
        ZLOG_ERROR("ware", query.lastError().text());
        return false;
    }
    // Rows are added to the SKUs the item already holds, so the caller should pass an item with an
    // empty list.
    while (query.next())
        ware->SkuList() << dml::WareSkuDml::ReadSku(query.record());
    query.finish();
    return true;
}

bool WareReader::ReadImages(const QString &clientId, entity::WareDataEntity *ware)
{
    if (!Exec(m_images, clientId)) {
        ZLOG_ERROR("ware", ImagesSql() + QCoreApplication::translate("WareDb", "执行失败"));
        return false;
    }
    // Emptied only after the query has run, so a failed statement leaves the earlier pictures in
    // place.
    ware->ImageMap().clear();
    while (m_images.next()) {
        const entity::WareImgEntityPtr image = ReadImage(m_images);
        // The first picture of a colour creates its list. Rows arrive sorted by index_id within a
        // colour, so colours 0, 0, 5 give two pictures in order under 0 and one under 5.
        ware->ImageMap()[image->GetColorId()] << image;
    }
    m_images.finish();
    return true;
}

QString WareReader::ImagesSql()
{
    return QStringLiteral("select img_id,name,img_url,is_main, state,index_id,color_id,client_id, is_online_mainPic "
                          "from ware_image where client_id=? and state in(0,2) order by color_id asc,index_id asc");
}

// The columns of ImagesSql, by position.
entity::WareImgEntityPtr WareReader::ReadImage(const QSqlQuery &query)
{
    entity::WareImgEntityPtr image(new entity::WareImgEntity);
    image->SetImgId(query.value(0).toLongLong());
    image->SetName(query.value(1).toString());
    image->SetImgUrl(query.value(2).toString());
    image->SetIsMain(query.value(3).toBool());
    image->SetState(qint16(query.value(4).toInt()));
    image->SetIndexId(query.value(5).toLongLong());
    image->SetColorId(query.value(6).toLongLong());
    image->SetClientId(query.value(7).toString());
    image->SetIsOnlineMainPic(qint16(query.value(8).toInt()));
    return image;
}

} // namespace database
} // namespace ware
} // namespace Zentrova
