#pragma once

#include "PluginManagerFixture.h"

#include <QString>
#include <QTemporaryDir>

namespace Zentrova {
namespace test {

// The plug-in centre's world: a plug-in manager over the fake plug-in
// service with a small catalogue, and the user's real message database for
// the new-plug-in badges.
//
// Categories (identity "identity-<id>"): 1 "交易管理", single choice, with
// 11 "订单助手" (rated 3.5 by 12 users), 12 "发货助手" (subscribed) and
// 13 "打单助手"; 2 "商品管理", multiple choice, with 21 "商品搬家"
// (subscribed) and 22 "图片空间"; 3 "营销工具" without plug-ins; 4 "受限类别",
// which the shop may not use.
class PluginCentreFixture : public PluginManagerFixture
{
public:
    static const QString User;

    // Opens the message database first: the managers made later use it.
    bool Start();
    // A new manager with the catalogue's start-up chain run, the categories of
    // these ids hidden; false when it failed.
    bool NewCatalogue(const QStringList &hidden = QStringList());
    // Unread new-plug-in messages of the plug-in category with this identity.
    bool SeedNewPluginMsgs(const QString &identity, int count);
    // Removes every plug-in-centre message.
    bool ClearMsgs();

private:
    void SeedCatalogue();

    QTemporaryDir m_root;
    quint64 m_nextMsgId = 1;
};

} // namespace test
} // namespace Zentrova
