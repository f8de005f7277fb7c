/*
 * Masks numbers by their length alone, whatever characters they hold. Each mask keeps the length
 * of the number, except that a single character comes out doubled by EndsAroundStars.
 */
#include "TradePlugin/core/PhoneMasks.h"

namespace Zentrova {
namespace trade {

namespace {

const int kLongMobile = 11;
const int kLongTelephone = 8;

QString Stars(int count)
{
    // Numbers of one or no character ask for -1 or -2 stars and get none.
    return QString(qMax(0, count), QLatin1Char('*'));
}

QString EndsAroundStars(const QString &number)
{
    return number.left(1) + Stars(number.size() - 2) + number.right(1);
}

QString HalfKeptOnTheLeft(const QString &number)
{
    // Needs at least 4 characters; both callers ensure 8. With 8, 2 stay on each side; with 11,
    // (11 - 4) / 2 = 3 stay left and 4 right.
    const int kept = (number.size() - 4) / 2;
    return number.left(kept) + Stars(4) + number.right(number.size() - kept - 4);
}

} // namespace

QString PhoneMasks::ElevenCharacterMobile(const QString &mobile)
{
    if (mobile.size() != kLongMobile)
        return mobile;
    return mobile.left(3) + Stars(4) + mobile.right(4);
}

QString PhoneMasks::Mobile(const QString &mobile)
{
    if (mobile.size() >= kLongMobile)
        return mobile.left(3) + Stars(4) + mobile.right(mobile.size() - 7);
    return EndsAroundStars(mobile);
}

QString PhoneMasks::FixedPhone(const QString &telephone)
{
    return telephone.size() < kLongTelephone ? EndsAroundStars(telephone) : HalfKeptOnTheLeft(telephone);
}

QString PhoneMasks::Telephone(const QString &telephone)
{
    return telephone.size() < kLongTelephone ? telephone : HalfKeptOnTheLeft(telephone);
}

} // namespace trade
} // namespace Zentrova
