/*
 * Manages the picture rows of the goods and triggers removal of their local files.
 * DeleteByCondition, UpdateByCondition and GetImages take parallel lists of column names and
 * values, which BuildCondition turns into SQL text with placeholders plus the values to bind. That
 * method returns an empty text on bad input, and its callers here then refuse to run anything.
 * GetImageNames also reads ware_data, because the logo is stored there and not with the pictures.
 */
#include "WarePlugin/Database/dml/WareImgDml.h"

#include "WarePlugin/Database/WareImageFiles.h"
#include "common/utils/ZLog.h"

#include <QCoreApplication>

namespace Zentrova {
namespace ware {
namespace database {
namespace dml {

namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("WareImgDml", text);
}

} // namespace

WareImgDml::WareImgDml(const QSqlDatabase &db)
    : DMLImpl(db)
{
}

WareImgDml::~WareImgDml() = default;

QString WareImgDml::TableName() const
{
    return QStringLiteral("ware_image");
}

QString WareImgDml::CreateSql()
{
    // With img_id in the key, an item may hold the same picture name more than once.
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS ware_image(name text,img_url text,is_main integer(1)"
        ",state integer(1),index_id integer,color_id integer,client_id text,img_id integer"
        ",is_online_mainPic integer(1),primary key(CLIENT_ID,name,img_id))");
}

bool WareImgDml::GetImageNames(QStringList &names, const QString &clientId)
{
    names.clear();
    if (clientId.isEmpty())
        return false;
    QSqlQuery query = CreateQuery();
    if (!Run(query, QStringLiteral("SELECT name FROM ware_image WHERE client_id=?"), {clientId})) {
        ZLOG_INFO("ware", Tr("查询商品图片名称失败！"));
        return false;
    }
    while (query.next())
        names << query.value(0).toString();
    // The query object is reused, which discards the first result, so the picture names must be
    // read out before this. If this second query fails, names already holds them although the
    // method returns false.
    if (!Run(query, QStringLiteral("SELECT logo FROM ware_data WHERE client_id=?"), {clientId})) {
        ZLOG_INFO("ware", Tr("查询商品主图地址失败！"));
        return false;
    }
    while (query.next())
        names << query.value(0).toString();
    return true;
}

bool WareImgDml::DeleteWareImages(const QString &clientId)
{
    if (clientId.isEmpty())
        return false;
    QStringList names;
    // The files go first because their names are known only from the rows about to be deleted. If
    // the names can't be read, the files stay but the rows are still deleted; the return value
    // reports on the rows alone.
    if (GetImageNames(names, clientId) && !names.isEmpty())
        RemoveLocalImageFiles(names);
    return Exec(QStringLiteral("delete from ware_image where client_id=?"), {clientId});
}

// The goods download asks this and GetImages for every item: their
// statements are kept, one per list of column names.
bool WareImgDml::DeleteByCondition(const QStringList &names, const QVariantList &values)
{
    QVariantList bound;
    const QString condition = BuildCondition(names, values, QStringLiteral(" and "), bound);
    // Stopping here keeps a delete without a usable condition from being run. The names client_id
    // and is_main would give "client_id=? and is_main=?".
    if (condition.isEmpty()) {
        ZLOG_INFO("ware", Tr("读取图片表，参数设置失败！"));
        return false;
    }
    return ExecKept(QStringLiteral("delete from ware_image where %1").arg(condition), bound);
}

bool WareImgDml::UpdateByCondition(const QStringList &setNames, const QVariantList &setValues,
                                   const QStringList &whereNames, const QVariantList &whereValues)
{
    QVariantList bound;
    // Both calls append to the same bound list, so the assignments must be built first to match
    // the placeholders. Setting state to 1 for client_id "a" gives "set state=? where client_id=?"
    // with 1, "a".
    const QString assignments = BuildCondition(setNames, setValues, QStringLiteral(","), bound);
    const QString condition = BuildCondition(whereNames, whereValues, QStringLiteral(" and "), bound);
    if (assignments.isEmpty() || condition.isEmpty())
        return false;
    return Exec(QStringLiteral("update ware_image set %1 where %2").arg(assignments, condition), bound);
}

bool WareImgDml::GetImages(QList<entity::WareImgEntityPtr> &images, const QStringList &names,
                           const QVariantList &values)
{
    QVariantList bound;
    const QString condition = BuildCondition(names, values, QStringLiteral(" and "), bound);
    if (condition.isEmpty()) {
        ZLOG_INFO("ware", Tr("读取图片表，参数设置失败！"));
        return false;
    }
    bool ok = false;
    const QList<entity::WareImgEntityPtr> read = SelectKept(
        QStringLiteral("select name,img_url,is_main,state,index_id,client_id from ware_image where %1").arg(condition),
        bound, &ok);
    // The caller's list is extended only after a complete read, so a failure adds nothing.
    if (!ok)
        return false;
    images << read;
    return true;
}

QString WareImgDml::BuildCondition(const QStringList &names, const QVariantList &values, const QString &joiner,
                                   QVariantList &bound)
{
    if (names.size() != values.size()) {
        ZLOG_INFO("ware", Tr("参数不全，请检查参数！"));
        return QString();
    }
    QStringList pieces;
    for (int i = 0; i < names.size(); ++i) {
        // Values of earlier names are already in bound when a later name is refused, so a caller
        // must discard bound whenever the text comes back empty.
        if (!IsColumn(names.at(i)))
            return QString();
        pieces << names.at(i) + QStringLiteral("=?");
        bound << Zentrova::database::dml::ToSqlValue(values.at(i));
    }
    // Two empty lists pass the size check and join to an empty text, which the callers treat like
    // an error.
    return pieces.join(joiner);
}

// Names become part of the statement text, so only the table's own columns pass.
bool WareImgDml::IsColumn(const QString &name)
{
    // The entity's properties stand for the columns, and the lookup is case-sensitive: a name must
    // be spelled exactly as the property is.
    return entity::WareImgEntity::staticMetaObject.indexOfProperty(name.toLatin1().constData()) >= 0
           && !ExcludedProperties().contains(name);
}

} // namespace dml
} // namespace database
} // namespace ware
} // namespace Zentrova

