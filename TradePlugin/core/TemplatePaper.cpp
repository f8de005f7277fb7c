/*
 * Checks a template's paper sides, in millimetres, against one shared limit and words the refusal
 * for a paper outside it.
 */
#include "TradePlugin/core/TemplatePaper.h"

#include <QObject>
#include <QtGlobal>

namespace Zentrova {
namespace trade {

namespace {

// Both ends are allowed: 0 and 999.9 pass; -1, 1000 and NaN don't.
bool SideFits(float mm)
{
    return qIsFinite(mm) && mm >= 0 && mm <= TemplatePaper::kLargestSideMm;
}

} // namespace

bool TemplatePaper::Fits(float widthMm, float heightMm)
{
    return SideFits(widthMm) && SideFits(heightMm);
}

QString TemplatePaper::RefusalText(const QString &name, float widthMm, float heightMm)
{
    // Six significant digits hide the float's widening: 999.9f prints as 999.9, not 999.900024.
    return QObject::tr("模板%1的纸张%2*%3毫米超出打印机可用的范围！")
        .arg(name)
        .arg(double(widthMm), 0, 'g', 6)
        .arg(double(heightMm), 0, 'g', 6);
}

} // namespace trade
} // namespace Zentrova
