#pragma once

#include "WarePlugin/Database/entity/VenderShopCategoryEntity.h"

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QString>

namespace Zentrova {
namespace ware {

// What the goods editor's basic page decides without a window: how stored
// prices, weight and sizes are shown, the discount, the checks of a save with
// their messages, the package texts' limit and the brand among the category's
// attributes. The page only marks, focuses and writes.
class WareBasisRules
{
    Q_DECLARE_TR_FUNCTIONS(WareBasisRules)

public:
    enum Field { NoField, CostPrice, QxPrice, MarketPrice, Weight, Length, Wide, High, Stock, Title, Category };

    // The page's texts as typed.
    struct Form
    {
        QString cost, qxPrice, market, weight, length, wide, high, title, category;
    };

    // A refused check: its message and the field to focus; marked when the
    // field is framed red as well.
    struct Problem
    {
        QString message;
        Field field = NoField;
        bool marked = false;
    };

    // Hundredths of 元 as 元 with two decimals; outside 1 … 99 999 999 999 empty.
    static QString PriceText(qint64 cents);
    // Kilograms with three decimals; 0.0001 and below empty.
    static QString WeightText(double kg);
    // Millimetres as whole numbers; outside 1 … 99 999 empty.
    static QString SizeText(qint64 mm);
    // The discount of the stored hundredths; empty below 1 % or past 100 %.
    static QString StoredDiscountText(qint64 qxPrice, qint64 marketPrice);
    // The discount of the typed prices, each first rounded to whole 元.
    static QString TypedDiscountText(const QString &qxPrice, const QString &marketPrice);
    // The price in per cent of the market price, rounded half up; 0 outside 1 … 100.
    static double CalculateDiscount(qint64 qxPrice, qint64 marketPrice);
    // A typed price in hundredths of 元; a text that is no number gives 0.
    static qint64 PriceCents(const QString &text);

    // Only the first failing number is reported; a 岚港价 above the market
    // price ends the checks at once, unmarked.
    static bool CheckNumbers(const Form &form, Problem &problem);
    // stock receives the typed stock whether it passes or not.
    static bool CheckStock(const QString &stockText, qint64 &stock, Problem &problem);
    // A missing title hides a missing category.
    static bool CheckRequired(const Form &form, Problem &problem);

    // A package listing or service text cut to its limit: the characters that
    // end at the cursor go, so what was typed or pasted last is cut.
    static QString LimitedText(const QString &text, int cursor, int &newCursor);
    static int TextLimit() { return kTextLimit; }

    // The path of a leaf category, "服饰内衣>>男装>>衬衫", at most three
    // levels; empty when the list holds no leaf of that id.
    static QString CategoryPath(const QList<entity::VenderShopCategoryEntityPtr> &cats, qint64 cid);
    // Goods on the marketplace keep their category.
    static bool IsOnlineWare(int wareStatus);

    // The brand attribute among the category's attributes named 品牌 (aid to
    // features text): the first, in aid order, whose features say
    // erpAttType:kzsx (any case) and brand; 0 for none.
    static qint64 BrandAid(const QMap<qint64, QString> &features);

private:
    static constexpr int kTextLimit = 100;
    static bool Refuse(Problem &problem, Field field, const QString &name, bool marked);
    static QMap<QString, QString> FeatureValues(const QString &features);
};

} // namespace ware
} // namespace Zentrova
