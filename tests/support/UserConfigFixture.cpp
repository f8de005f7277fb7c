/*
 * Prepares the databases in a fixed order, first the global ones, then the user's row, then the
 * user's own, and last binds the user configuration to them. A row that cannot be inserted ends it
 * early with false.
 */
#include "support/UserConfigFixture.h"

#include "common/utils/entity/UserEntity.h"
#include "database/DatabaseManage.h"
#include "database/SystemDb.h"
#include "settings/CUserConfig.h"

namespace Zentrova {
namespace test {

bool InitUserConfig(const QString &uid)
{
    database::DatabaseManage *manage = database::DatabaseManage::Instance();
    manage->CheckCreateGlobal();
    utils::entity::UserEntity account;
    account.SetUid(uid);
    if (!manage->GetSystemDb()->InsertUser(account))
        return false;
    manage->Initialization(uid);
    return zentrova::settings::CUserConfig::Instance().InitUserConfig(zentrova::settings::CAppSettingsBase::PROVIDER_DB,
                                                                      uid);
}

} // namespace test
} // namespace Zentrova
