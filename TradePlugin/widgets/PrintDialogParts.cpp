#include "TradePlugin/widgets/PrintDialogParts.h"

#include "common/utils/IniSetting.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace Zentrova {
namespace trade {

QLabel *Caption(QWidget *parent, const char *name, const QString &text)
{
    return Named(new QLabel(text, parent), name);
}

void AcceptOffsets(QLineEdit *edit)
{
    const QRegularExpression offset(QStringLiteral("-?\\d{0,2}\\.\\d{2}"));
    edit->setValidator(new QRegularExpressionValidator(offset, edit));
}

QString StoredOffset(utils::IniSetting &settings, const char *group, const char *key)
{
    const QString text = settings.GetValue(group, key).toString();
    return text.isEmpty() ? QStringLiteral("0.00") : text;
}

} // namespace trade
} // namespace Zentrova
