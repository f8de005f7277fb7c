#pragma once

#include "support/FakeApiReply.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace Zentrova {
namespace test {

struct FakeApiCall;
class FakeServiceServer;

// The service server's message metadata: the categories of each message type
// (the client list and the full list answer the same categories), each with
// its items and remind ways, and the service numbers with theirs. The five
// subscription methods change these records as the server would. Any method
// can be told to answer something else instead (a code other than 0, an error
// object, an empty body, no JSON) and to answer late.
class FakeMessageService
{
public:
    struct Remind
    {
        int id = 0;
        QString name;
        bool checked = false;
        int status = 1;
    };
    struct Item
    {
        int id = 0;
        QString identity;
        QString name;
        QString describe;
        QString introduce;
        // Sent as the integers 0 and 1.
        bool isCheck = false;
        bool isDefault = false;
        bool isRequired = false;
        int sortIndex = 0;
        int status = 1;
    };
    struct Category
    {
        int id = 0;
        QString identity;
        QString name;
        QString describe;
        QString iconUrl;
        int messageType = 1;
        int sortIndex = 0;
        int status = 1;
        // 0 balloon, 1 tray icon.
        int remindType = 0;
        QList<Item> items;
        QList<Remind> reminds;
    };
    struct ServiceNo
    {
        int id = 0;
        QString name;
        // Sent as JSON booleans.
        bool checked = false;
        bool isDefault = false;
        bool operable = true;
        QString logo;
        QString descr;
        QString contact;
        QString phone;
        int status = 1;
        QList<Remind> reminds;
    };

    static const QByteArray AllCategoryMethod;
    static const QByteArray ClientCategoryMethod;
    static const QByteArray ItemsMethod;
    static const QByteArray ServernoMethod;
    static const QByteArray SubscribeBuildMethod;
    static const QByteArray SubscribeDelMethod;
    static const QByteArray RemindUpdateMethod;
    static const QByteArray ServernoSubMethod;
    static const QByteArray ServernoRemindUpdateMethod;

    // Registers the nine methods on server, which must outlive this object.
    explicit FakeMessageService(FakeServiceServer &server);

    void AddCategory(const Category &category);
    void AddServiceNo(const ServiceNo &serviceNo);
    void Clear();

    // Answers reply to every call of method until ClearOverrides.
    void Override(const QByteArray &method, const FakeApiReply &reply);
    // Every answer of method, or the items of one category, come late.
    void SetDelay(const QByteArray &method, int milliseconds);
    void SetItemsDelay(const QString &categoryIdentity, int milliseconds);
    // A subscription call that names identity (a message identity, a category
    // identity or a service-number id) fails and changes nothing.
    void FailFor(const QString &identity);
    void ClearOverrides();

    const QList<Category> &Categories() const { return m_categories; }
    QList<ServiceNo> &ServiceNos() { return m_serviceNos; }

    // A category with one item (identity "<identity>-item") and one checked
    // remind way of remindType (0 balloon, 1 tray icon).
    static Category SimpleCategory(int id, const QString &identity, const QString &name, int remindType);
    // A service number with one checked tray-icon remind way.
    static ServiceNo SimpleServiceNo(int id, const QString &name, bool checked);

    // The response object a method's reply carries, with the members given.
    static FakeApiReply Reply(const QByteArray &method, const QByteArray &members);
    // The method's response object with only a code.
    static FakeApiReply CodeReply(const QByteArray &method, int code);
    // What the parameter text of a call holds under key (quoted or not):
    // the JSON string value, unescaped; empty when it is missing or not a string.
    static QString ParamValue(const FakeApiCall &call, const QString &key);

private:
    FakeApiReply Answer(const QByteArray &method, const FakeApiCall &call) const;
    FakeApiReply CategoryReply(const QByteArray &method, const FakeApiCall &call) const;
    FakeApiReply ItemsReply(const FakeApiCall &call) const;
    FakeApiReply ServernoReply() const;
    // A subscription call: the records changed as it asks, or its failure.
    FakeApiReply Change(const QByteArray &method, const FakeApiCall &call);
    bool ChangeRecords(const QByteArray &method, const FakeApiCall &call);
    Category *CategoryOf(const QString &identity);
    ServiceNo *ServiceNoOf(const QString &id);

    QList<Category> m_categories;
    QList<ServiceNo> m_serviceNos;
    QHash<QByteArray, FakeApiReply> m_overrides;
    QHash<QByteArray, int> m_delays;
    QHash<QString, int> m_itemsDelays;
    QStringList m_failing;
};

} // namespace test
} // namespace Zentrova
