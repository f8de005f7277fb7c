/*
 * Adapts the audio-video import to books mainly by overriding its titles, words and texts; the
 * import run itself is inherited. TemplateTitles is the one list behind both the template that
 * SaveTemplate writes and the titles InitFieldMap accepts, so a title added there appears in both.
 */
#include "WarePlugin/csvimport/BookCSVImport.h"

namespace Zentrova {
namespace ware {

BookCSVImport::BookCSVImport(QObject *parent)
    : AudioVideoCSVImport(parent)
{
    InitFieldMap();
}

// The goods columns without 商家skuid, then the attributes, 扩展属性 last.
QStringList BookCSVImport::TemplateTitles()
{
    QStringList titles;
    const QList<QPair<QString, QString>> goods = GoodsColumns();
    // Taken by position: GoodsColumns needs at least 17 entries, and reordering them changes the
    // template. With the 33 titles below, the template has 50 columns.
    for (int i = 0; i < 17; ++i)
        titles.append(goods.at(i).first);
    titles << QStringLiteral("*ISBN") << tr("*版次") << tr("包装") << tr("*出版社") << tr("出版时间") << tr("丛书名")
           << tr("外文名") << tr("正文语言") << tr("开本") << tr("套装数量") << tr("页数") << tr("字数") << tr("印次")
           << tr("印刷时间") << tr("用纸") << tr("品牌") << tr("附件") << tr("附件数量") << tr("中图法分类号")
           << tr("主题词") << tr("著者") << tr("编者") << tr("译者") << tr("绘者") << tr("校对") << tr("整理")
           << tr("注释") << tr("编纂") << tr("口述") << tr("朗读") << tr("摄影") << tr("书写") << tr("扩展属性");
    return titles;
}

// The attribute columns map to no property: their values travel as typed attributes.
void BookCSVImport::InitFieldMap()
{
    AudioVideoCSVImport::InitFieldMap();
    for (const QString &title : TemplateTitles()) {
        // Goods titles already have their property from the base map; inserting over them would
        // blank it.
        if (!m_fieldMap.contains(title))
            m_fieldMap.insert(title, QString());
    }
}

bool BookCSVImport::SaveTemplate()
{
    return WriteTemplateTitles(TemplateTitles());
}

void BookCSVImport::BeforeMainImage(int column, Row &row)
{
    const int wareIdColumn = m_headerTitles.indexOf(tr("商品编号"));
    // A missing title gives -1 and so never passes the first test; the second skips rows too short
    // to hold the number.
    if (wareIdColumn > column && wareIdColumn < row.fields.size())
        DebugLine(tr("商品编号在商品统一主图后面！"));
}

QString BookCSVImport::DebugName() const
{
    return QStringLiteral("Book");
}

QString BookCSVImport::MissingCategoryText(qint64 cid) const
{
    return tr("类目id: %2 不存在！").arg(cid);
}

QString BookCSVImport::EmptyFieldText(const QString &title) const
{
    // arg() fills the lowest-numbered marker present, so a lone %2 takes the title.
    return tr("字段 %2 不能为空！").arg(title);
}

QStringList BookCSVImport::CountWords() const
{
    return {tr("版次"), tr("字数"), tr("页数"), tr("套装数量")};
}

QStringList BookCSVImport::DateWords() const
{
    // One word covers both 出版时间 and 印刷时间.
    return {tr("时间")};
}

} // namespace ware
} // namespace Zentrova
