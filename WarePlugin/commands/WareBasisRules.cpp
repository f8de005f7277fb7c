/*
 * Turns stored numbers into the page's texts, typed texts back into numbers, and checks them
 * before a save. Nothing is kept between calls: results come back as return values and through
 * reference parameters. For prices, weight, sizes and discounts an empty text stands for a value
 * outside its range. The checks stop at the first failure, fill the Problem and return false; on
 * success they leave the Problem as it was.
 */
#include "WarePlugin/commands/WareBasisRules.h"

#include "WarePlugin/core/RoundHalfUp.h"
#include "WarePlugin/core/StringToDouble.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace Zentrova {
namespace ware {

namespace {

const qint64 kMaxPriceCents = 99999999999LL;
const qint64 kMaxSize = 99999;
const qint64 kStockLimit = 1000000000LL;

} // namespace

QString WareBasisRules::PriceText(qint64 cents)
{
    if (cents < 1 || cents > kMaxPriceCents)
        return QString();
    // Whole and remaining hundredths are joined as integers, so no floating point rounding can
    // creep in; the remainder is padded to two digits: 1205 gives 12.05.
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QString WareBasisRules::WeightText(double kg)
{
    return kg > 0.0001 ? QString::number(kg, 'f', 3) : QString();
}

QString WareBasisRules::SizeText(qint64 mm)
{
    return mm >= 1 && mm <= kMaxSize ? QString::number(mm) : QString();
}

QString WareBasisRules::StoredDiscountText(qint64 qxPrice, qint64 marketPrice)
{
    if (PriceText(marketPrice).isEmpty())
        return QString();
    const qint64 discount = qint64(CalculateDiscount(qxPrice, marketPrice));
    return discount >= 1 ? QString::number(discount) : QString();
}

QString WareBasisRules::TypedDiscountText(const QString &qxPrice, const QString &marketPrice)
{
    if (qxPrice.isEmpty() || marketPrice.isEmpty())
        return QString();
    // Rounding to whole 元 comes first and can shift the result: 49.5 of 99 becomes 50 of 99, about
    // 50.5 %, shown as 51 rather than 50.
    const qint64 discount = qint64(
        CalculateDiscount(RoundHalfUp(StringToDouble(qxPrice)), RoundHalfUp(StringToDouble(marketPrice))));
    return discount > 0 ? QString::number(discount) : QString();
}

double WareBasisRules::CalculateDiscount(qint64 qxPrice, qint64 marketPrice)
{
    if (qxPrice < 0 || marketPrice <= 0)
        return 0;
    // Rounding comes before the range test, so 1004 against 1000 is 100.4 %, rounds to 100 and
    // still counts, while 102 against 100 gives 0.
    const qint64 discount = RoundHalfUp(double(qxPrice) / double(marketPrice) * 100.0);
    return discount >= 1 && discount <= 100 ? double(discount) : 0;
}

qint64 WareBasisRules::PriceCents(const QString &text)
{
    // The product can fall just short of a whole number, as 19.99 does with 1998.99…, so it is
    // rounded, not cut off.
    return RoundHalfUp(100.0 * StringToDouble(text));
}

bool WareBasisRules::Refuse(Problem &problem, Field field, const QString &name, bool marked)
{
    problem.field = field;
    problem.marked = marked;
    problem.message = name + tr("为必填项且必须大于0!");
    return false;
}

bool WareBasisRules::CheckNumbers(const Form &form, Problem &problem)
{
    const double cost = StringToDouble(form.cost);
    const double qxPrice = StringToDouble(form.qxPrice);
    const double market = StringToDouble(form.market);
    // The cost price is optional: a blank passes, but a typed one must be above 0.
    if (!form.cost.trimmed().isEmpty() && cost <= 0)
        return Refuse(problem, CostPrice, tr("成本价"), false);
    if (qxPrice <= 0)
        return Refuse(problem, QxPrice, tr("岚港价"), true);
    if (market <= 0)
        return Refuse(problem, MarketPrice, tr("市场价"), true);
    if (market < qxPrice) {
        problem = Problem();
        problem.message = tr("商品岚港价不能大于市场价！");
        return false;
    }
    if (StringToDouble(form.weight) < 0.001)
        return Refuse(problem, Weight, tr("重量"), true);
    // toLongLong gives 0 for text that is no whole number, so a blank or 12.5 is refused too.
    if (form.length.toLongLong() <= 0)
        return Refuse(problem, Length, tr("长"), true);
    if (form.wide.toLongLong() <= 0)
        return Refuse(problem, Wide, tr("宽"), true);
    if (form.high.toLongLong() <= 0)
        return Refuse(problem, High, tr("高"), true);
    return true;
}

bool WareBasisRules::CheckStock(const QString &stockText, qint64 &stock, Problem &problem)
{
    stock = stockText.trimmed().toLongLong();
    if (stock >= 0 && stock < kStockLimit)
        return true;
    problem.field = Stock;
    problem.marked = true;
    problem.message = stock < 0 ? tr("库存不能小于0!") : tr("库存必须为9位以内的数字!");
    return false;
}

bool WareBasisRules::CheckRequired(const Form &form, Problem &problem)
{
    if (form.title.trimmed().isEmpty()) {
        problem.field = Title;
        problem.message = tr("商品名称") + tr("不能为空！");
    } else if (form.category.trimmed().isEmpty()) {
        problem.field = Category;
        problem.message = tr("岚港分类") + tr("不能为空！");
    } else {
        return true;
    }
    problem.marked = true;
    return false;
}

QString WareBasisRules::LimitedText(const QString &text, int cursor, int &newCursor)
{
    newCursor = cursor;
    const int excess = text.size() - kTextLimit;
    if (excess <= 0)
        return text;
    // With 103 characters and the cursor at 50, the excess of 3 goes from positions 47 to 49 and
    // the cursor lands on 47. With the cursor at 1 the start is held at 0, so the first 3
    // characters go, two of them from behind the cursor.
    const int start = qBound(0, cursor - excess, kTextLimit);
    newCursor = start;
    return text.left(start) + text.mid(start + excess);
}

namespace {

// From index towards the first entry, the entry of id; -1 for none.
int FindBackwards(const QList<entity::VenderShopCategoryEntityPtr> &cats, int from, qint64 id, bool leafOnly)
{
    for (int i = from; i >= 0; --i) {
        if (cats.at(i) && cats.at(i)->GetId() == id && (!leafOnly || cats.at(i)->GetIsParent() == 0))
            return i;
    }
    return -1;
}

} // namespace

QString WareBasisRules::CategoryPath(const QList<entity::VenderShopCategoryEntityPtr> &cats, qint64 cid)
{
    int index = FindBackwards(cats, cats.size() - 1, cid, true);
    if (index < 0)
        return QString();
    QString path = cats.at(index)->GetName();
    for (int level = 0; level < 2; ++level) {
        // Each parent is sought from its child's position towards the front, so a parent listed
        // after its child is not found and the path starts at the child.
        index = FindBackwards(cats, index, cats.at(index)->GetFid(), false);
        if (index < 0)
            break;
        path = cats.at(index)->GetName() + QStringLiteral(">>") + path;
    }
    return path.trimmed();
}

bool WareBasisRules::IsOnlineWare(int wareStatus)
{
    // Compared as whole values, not as bits: a sum of listed values, such as 3, does not match.
    static const int online[] = {1, 2, 4, 8, 513, 514, 516, 520, 1026, 1028};
    return std::find(std::begin(online), std::end(online), wareStatus) != std::end(online);
}

QMap<QString, QString> WareBasisRules::FeatureValues(const QString &features)
{
    QMap<QString, QString> values;
    for (const QString &part : features.trimmed().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList pieces = part.split(QLatin1Char(':'));
        // Parts without exactly one colon are dropped; a repeated name keeps its last value.
        if (pieces.size() == 2)
            values.insert(pieces.at(0), pieces.at(1));
    }
    return values;
}

qint64 WareBasisRules::BrandAid(const QMap<qint64, QString> &features)
{
    for (auto it = features.cbegin(); it != features.cend(); ++it) {
        const QMap<QString, QString> values = FeatureValues(it.value());
        // Only the value ignores case; the names erpAttType and brand must match exactly.
        if (values.value(QStringLiteral("erpAttType")).compare(QLatin1String("KZSX"), Qt::CaseInsensitive) == 0
            && values.contains(QStringLiteral("brand")))
            return it.key();
    }
    return 0;
}

} // namespace ware
} // namespace Zentrova
