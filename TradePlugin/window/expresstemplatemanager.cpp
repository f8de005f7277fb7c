/*
 * Lists the current user's waybill templates as plain text, one folder name to a line.
 * LoadTemplate reads the folder again at each call; InitManager goes straight to it and ignores
 * the name it is given.
 */
#include "TradePlugin/window/expresstemplatemanager.h"

#include "TradePlugin/core/TradePaths.h"
#include "common/network/config/AppPaths.h"

#include <QDir>
#include <QLabel>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

expresstemplatemanager::expresstemplatemanager(QWidget *parent)
    : QWidget(parent)
    , m_list(new QLabel(this))
{
    setObjectName(QStringLiteral("expresstemplatemanager"));
    m_list->setObjectName(QStringLiteral("expressTemplates"));
    m_list->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("快递单模板"), this));
    layout->addWidget(m_list, 1);
}

void expresstemplatemanager::InitManager(const QString &)
{
    LoadTemplate();
}

void expresstemplatemanager::LoadTemplate()
{
    const QString dir = GetTradePluginPath(CurrentUid());
    // Only sub-folders count as templates, so loose files are not listed. The name is joined
    // without a separator, so dir has to end in one; an empty dir is not searched.
    const QStringList names = dir.isEmpty() ? QStringList()
                                            : QDir(dir + QStringLiteral("Templates")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    m_list->setText(names.isEmpty() ? tr("没有快递单模板") : names.join(QLatin1Char('\n')));
}

void expresstemplatemanager::CheckSaveModified()
{
    emit SaveModifiedChecked();
}

} // namespace trade
} // namespace Zentrova
