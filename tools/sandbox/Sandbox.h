#pragma once

#include "support/FakeLoginService.h"
#include "support/FakeMarketplace.h"
#include "support/FakeMessageService.h"
#include "support/FakeNetworkEnvironment.h"
#include "support/FakeOrderService.h"
#include "support/FakePluginService.h"
#include "support/FakeShopService.h"

#include <QHash>
#include <QSet>
#include <QTextStream>
#include <QTimer>

#include <memory>

namespace Zentrova {
namespace sandbox {

// The open-platform gateway and the service server on 127.0.0.1 with one
// merchant account, written into an application folder's config/network.ini
// so that the program started from that folder talks to them.
class Sandbox
{
public:
    // flashSaleShop: the merchant is a flash-sale shop, and every comment
    // pair the program sends is printed as it arrives.
    explicit Sandbox(bool flashSaleShop = false);
    // The merchant's user type ("0", "2", "5", "911"); "2" when not set.
    void SetModel(const QByteArray &model);
    ~Sandbox();

    // appDir: the application folder; its config/keys.ini gives the keys
    // the servers check and answer with.
    bool Start(const QString &appDir);
    // What a person needs to log in, and the hand-over command line.
    void Describe(QTextStream &out);

private:
    QByteArray Model() const;
    bool CashOnDelivery() const;
    void SeedAccount();
    void AcceptUsageReports();
    void AnswerServerTime();
    void SeedPlugins();
    void SeedNativePlugin();
    void SeedWebPlugin();
    static QString WebPluginPage();
    void SeedSamplePlugin();
    void SeedGoodsPlugin();
    void SetUpGoods();
    void SetUpTrade();
    void SeedOrderService();
    void PrintExpressCalls();
    void PrintCustomerCalls();
    void PrintShippingCalls();
    void PrintTemplateDownloads();
    void PrintUsageEvents();
    void FileMarketplaceGoodsInShopCategories();
    void CountGoodsOnSaleOnDashboard();
    void SeedRatings();
    void SeedToolbarPictures();
    void SeedHomePages();
    void RoutePage(const QString &path, const QString &title, const QString &body);
    void SeedMessageMetadata();
    // Serves the drawn icon as name in the image folder; its address.
    QString ServeMessageIcon(const QString &name, quint32 rgb, int shape);
    void SeedMarketplace();
    void SeedLocalGoodsCategories();
    void WriteImportSamples();
    void SeedShopDay();
    void PrintGoodsWrites();
    void PrintAddedGoods(const QString &title, const QVariantMap &params) const;
    void PrintOnlineUpdates();
    void WriteUpdateSamples();
    void ServeCsvFieldHelp();
    void PrintSubscriptionChanges();
    void PrintDescriptionPictures(const QString &notes);
    void PrintCommentPairs();
    void SeedPushTraffic();
    void OnStreamOpened();
    void OnCategoryRead(const test::FakeApiCall &call);
    void QueueFirstMessagesOnceRead();
    void PushHeartbeat();
    void QueueFirstMessages();
    void PushNewOrder();
    void PushOrderChange();
    quint64 NextMessageId();

    test::FakeNetworkEnvironment m_network;
    std::unique_ptr<test::FakeLoginService> m_login;
    std::unique_ptr<test::FakePluginService> m_plugins;
    std::unique_ptr<test::FakeMessageService> m_messages;
    std::unique_ptr<test::FakeMarketplace> m_market;
    std::unique_ptr<test::FakeShopService> m_shop;
    std::unique_ptr<test::FakeOrderService> m_orderService;
    QTimer m_heartbeats;
    QTimer m_orders;
    QTimer m_orderChanges;
    // The next change is a cancel (type 2), the one after a lock (type 3).
    bool m_nextIsCancel = true;
    const bool m_flashSaleShop;
    bool m_clientCategoriesRead = false;
    QSet<QString> m_itemsRead;
    bool m_firstMessagesQueued = false;
    bool m_goodsInstalled = false;
    QString m_localGoods;
    QString m_updateSamples;
    QString m_importSamples;
    QString m_editorPictures;
    bool m_tradeInstalled = false;
    bool m_templateInstalled = false;
    QByteArray m_model;
    QString m_localOrders;
    QString m_pdfFolder;
    bool m_sortingCentres = false;
    bool m_sender = false;
    QHash<QString, int> m_usageEvents;
    quint64 m_lastMessageId = 0;
};

} // namespace sandbox
} // namespace Zentrova
