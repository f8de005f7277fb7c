/*
 * Decides by set arithmetic on category ids whether an export may start. The refusals are tested
 * first, then the clean match, and the merchant is asked only about a mixed selection. Messages
 * and questions go through the two callbacks, so no window is needed here.
 */
#include "WarePlugin/commands/BookAudioVideoCheck.h"

#include "WarePlugin/Database/CatsLoader.h"

#include <QCoreApplication>

namespace Zentrova {
namespace ware {

namespace {

// The window's context, also for the names searched in the category cache.
QString TrExport(const char *text)
{
    return QCoreApplication::translate("Zentrova::ware::WareMainWidget", text);
}

QSet<qint64> CatsNamed(const char *name)
{
    return CatsLoader::Instance()->FindVenderCatsByName(TrExport(name));
}

} // namespace

QString BookAudioVideoCheck::KindName(int kind)
{
    if (kind == kBooks)
        return TrExport("图书");
    if (kind == kAudioVideo)
        return TrExport("音像影音");
    return QString();
}

QSet<qint64> BookAudioVideoCheck::KindCategories(int kind)
{
    if (kind == kBooks)
        return CatsNamed("图书");
    return CatsNamed("影视").unite(CatsNamed("音乐")).unite(CatsNamed("教育音像"));
}

bool BookAudioVideoCheck::CheckBookAudioVideoWares(const QSet<qint64> &cids, int kind, const Tell &tell, const Ask &ask)
{
    if (kind != kBooks && kind != kAudioVideo) {
        tell(TrExport("类目分类不统一，请重新选择"));
        return false;
    }
    const QString name = KindName(kind);
    const QSet<qint64> kindCats = KindCategories(kind);
    if (kindCats.isEmpty()) {
        tell(TrExport("不存在%1类目信息，请确认是否已经开通相关类目且类目已更新到最新").arg(name));
        return false;
    }
    const QSet<qint64> outside = QSet<qint64>(cids).subtract(kindCats);
    // Nothing checked is of the kind. An empty selection also ends here (0 == 0), so this test has
    // to precede the isEmpty one, which would let it pass. With cids {1,2,3} and kind categories
    // {2,3,9}, outside is {1}: 1 of 3, so the merchant is asked.
    if (outside.size() == cids.size()) {
        tell(TrExport("不存在%1商品，请重新选择").arg(name));
        return false;
    }
    if (outside.isEmpty())
        return true;
    return ask(TrExport("提示：存在非%1商品，橙岭将忽略那些商品导出").arg(name) + QStringLiteral("\r\n")
               + TrExport("是，将继续导出；否，将退出！"));
}

} // namespace ware
} // namespace Zentrova
