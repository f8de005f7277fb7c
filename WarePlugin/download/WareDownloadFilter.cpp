/*
 * Turns the typed download conditions into one ware id or a set of search filters, and refuses
 * input that makes no download. A ware id wins: the other fields then keep their defaults,
 * whatever was typed in them.
 */
#include "WarePlugin/download/WareDownloadFilter.h"

#include <QCoreApplication>

namespace Zentrova {
namespace ware {

namespace {

const int kWareIdMinLength = 10;
const int kWareIdMaxLength = 18;

QString TrFilter(const char *text)
{
    return QCoreApplication::translate("WareDownloadDlg", text);
}

// An empty field sets no limit.
int PriceOf(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? -1 : trimmed.toInt();
}

} // namespace

bool WareDownloadFilter::Fill(const Texts &texts, QString &message)
{
    *this = WareDownloadFilter();
    if (!texts.wareId.trimmed().isEmpty())
        return FillWareId(texts.wareId.trimmed(), message);
    startTime = texts.startTime;
    endTime = texts.endTime;
    startPrice = PriceOf(texts.lowPrice);
    endPrice = PriceOf(texts.highPrice);
    keyword = texts.keyword.trimmed();
    wareStatus = texts.wareStatus;
    if (texts.cid > 0)
        cid = texts.cid;
    // Tested only when both limits are set: 50 with an empty upper field gives 50 and -1, which
    // passes.
    if (startPrice >= 0 && endPrice >= 0 && startPrice > endPrice) {
        message = TrFilter("<font color=red>请确认岚港价范围是否正确！</font>");
        return false;
    }
    if (endTime < startTime) {
        message = TrFilter("<font color=red>请确认时间范围是否正确！</font>");
        return false;
    }
    return true;
}

bool WareDownloadFilter::FillWareId(const QString &text, QString &message)
{
    bool number = false;
    const qint64 id = text.toLongLong(&number);
    // Eighteen digits still fit a qint64. The sign test is needed because -123456789 has ten
    // characters and converts cleanly.
    if (text.size() < kWareIdMinLength || text.size() > kWareIdMaxLength || !number || id <= 0) {
        message = TrFilter("<font color=red>请确认商品编号是否正确！</font>");
        return false;
    }
    wareId = id;
    return true;
}

} // namespace ware
} // namespace Zentrova
