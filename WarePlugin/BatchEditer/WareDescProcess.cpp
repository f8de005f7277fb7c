/*
 * Applies one description mode to a text and passes descriptions to and from the goods database.
 * Each method returns success as a bool and leaves its text for the user in m_strMsg, which
 * ReadDesc and SaveDesc set only on failure.
 */
#include "WarePlugin/BatchEditer/WareDescProcess.h"

#include "WarePlugin/BatchEditer/DESC_EDIT_TYPE.h"
#include "WarePlugin/Database/WareDBMgr.h"

namespace Zentrova {
namespace ware {

WareDescProcess::WareDescProcess(QObject *parent)
    : QObject(parent)
{
}

bool WareDescProcess::ProcessDesc(const QString &oldDesc, QString &newDesc, int type, const QString &first,
                                  const QString &second)
{
    newDesc.clear();
    if (type == DESC_EDIT_NEW) {
        newDesc = first;
    } else if (type == DESC_EDIT_REPLACE) {
        newDesc = oldDesc;
        // Replacing an empty text would insert second between all characters.
        if (!first.isEmpty())
            newDesc.replace(first, second, Qt::CaseSensitive);
    } else if (type == DESC_EDIT_INSERT) {
        newDesc = first + oldDesc + second;
    } else {
        // An unknown type fails with newDesc empty and m_strMsg still holding the earlier message.
        return false;
    }
    // The result is tested, not the input, so a replacement that deletes the whole description is
    // refused.
    if (newDesc.isEmpty()) {
        m_strMsg = QStringLiteral("修改失败：商品描述为空！");
        return false;
    }
    if (newDesc.size() > kMaxLength) {
        newDesc.clear();
        m_strMsg = QStringLiteral("修改失败：商品描述长度超过限制！");
        return false;
    }
    // Finds are counted in oldDesc because newDesc is already replaced; no match still succeeds,
    // with 0.
    if (type == DESC_EDIT_REPLACE) {
        // Overlapping finds count: "aa" occurs twice in "aaa".
        const int found = first.isEmpty() ? 0 : oldDesc.count(first, Qt::CaseSensitive);
        m_strMsg = QStringLiteral("修改成功：查找并替换%1个").arg(found);
    } else {
        m_strMsg = QStringLiteral("修改成功！");
    }
    return true;
}

bool WareDescProcess::ReadDesc(const QString &clientId, QString &desc)
{
    // Reading into a copy leaves desc untouched when the call fails.
    QString stored = desc;
    if (!database::WareDBMgr::Instance()->GetWareDb()->GetDesc(clientId, stored)) {
        m_strMsg = QStringLiteral("读取数据库失败！");
        return false;
    }
    desc = stored;
    return true;
}

bool WareDescProcess::SaveDesc(const QString &clientId, const QString &desc)
{
    if (database::WareDBMgr::Instance()->GetWareDb()->SetDesc(clientId, desc))
        return true;
    m_strMsg = QStringLiteral("保存数据库失败！");
    return false;
}

} // namespace ware
} // namespace Zentrova
