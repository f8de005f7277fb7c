/*
 * Ties one save to a database transaction: the constructor opens it, Store writes and commits, and
 * the destructor rolls back what was not committed. m_open is true only while a transaction is
 * waiting for its end.
 */
#include "WarePlugin/commands/WareEditSave.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "common/utils/HubnestHelp.h"

#include <QCoreApplication>

namespace Zentrova {
namespace ware {

namespace {

const qint16 kEditSaveUploadFailed = 2;

} // namespace

WareEditSave::WareEditSave()
    : m_open(database::WareDBMgr::Instance()->GetWareDb()->BeginTransaction())
{
}

WareEditSave::~WareEditSave()
{
    if (m_open)
        database::WareDBMgr::Instance()->GetWareDb()->Rollback();
}

bool WareEditSave::Store(entity::WareDataEntity *ware, const QString &templateName)
{
    // Also false after a successful Store: one object serves one save.
    if (!m_open || !ware)
        return false;
    ware->SetTemplateName(templateName);
    ware->SetModified(utils::HubnestHelp::Instance()->GetServerTime());
    if (ware->GetUploadStatus() != kEditSaveUploadFailed)
        ware->SetUploadStatus(0);
    auto db = database::WareDBMgr::Instance()->GetWareDb();
    // On failure m_open stays true, so the rollback comes when this object is destroyed, not here.
    if (!db->SaveWareWithImages(ware) || !db->Commit())
        return false;
    m_open = false;
    return true;
}

void WareEditSave::RenameTemplate(const QString &clientId, const QString &name)
{
    for (QPair<QString, QString> &entry : utils::HubnestHelp::Instance()->GetTemplateInfo()) {
        // Entries hold the name first and the client id second; the search ends at the first
        // match.
        if (entry.second == clientId) {
            entry.first = name;
            return;
        }
    }
}

QString WareEditSave::NumberedMessages(const QStringList &messages)
{
    QStringList numbered;
    for (int i = 0; i < messages.size(); ++i)
        numbered << QCoreApplication::translate("WareEditSave", "%1. ").arg(i + 1) + messages.at(i);
    return numbered.join(QLatin1Char('\n'));
}

} // namespace ware
} // namespace Zentrova
