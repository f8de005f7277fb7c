#pragma once

#include "support/FakeApiReply.h"

#include <QHash>
#include <QList>
#include <QString>

namespace Zentrova {
namespace test {

struct FakeApiCall;
class FakeServiceServer;

// The service server's message metadata: the categories of each message type
// (the client list and the full list answer the same categories), each with
// its items and remind ways, and the service numbers with theirs. Any method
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

    // Registers the four methods on server, which must outlive this object.
    explicit FakeMessageService(FakeServiceServer &server);

    void AddCategory(const Category &category);
    void AddServiceNo(const ServiceNo &serviceNo);
    void Clear();

    // Answers reply to every call of method until ClearOverrides.
    void Override(const QByteArray &method, const FakeApiReply &reply);
    // Every answer of method, or the items of one category, come late.
    void SetDelay(const QByteArray &method, int milliseconds);
    void SetItemsDelay(const QString &categoryIdentity, int milliseconds);
    void ClearOverrides();

    // A category with one item (identity "<identity>-item") and one checked
    // remind way of remindType (0 balloon, 1 tray icon).
    static Category SimpleCategory(int id, const QString &identity, const QString &name, int remindType);
    // A service number with one checked tray-icon remind way.
    static ServiceNo SimpleServiceNo(int id, const QString &name, bool checked);

    // The response object a method's reply carries, with the members given.
    static FakeApiReply Reply(const QByteArray &method, const QByteArray &members);
    // The method's response object with only a code.
    static FakeApiReply CodeReply(const QByteArray &method, int code);
    // What the parameter text of a call holds under key (the keys go unquoted):
    // the JSON string value, unescaped; empty when it is missing or not a string.
    static QString ParamValue(const FakeApiCall &call, const QString &key);

private:
    FakeApiReply Answer(const QByteArray &method, const FakeApiCall &call) const;
    FakeApiReply CategoryReply(const QByteArray &method, const FakeApiCall &call) const;
    FakeApiReply ItemsReply(const FakeApiCall &call) const;
    FakeApiReply ServernoReply() const;

    QList<Category> m_categories;
    QList<ServiceNo> m_serviceNos;
    QHash<QByteArray, FakeApiReply> m_overrides;
    QHash<QByteArray, int> m_delays;
    QHash<QString, int> m_itemsDelays;
};

} // namespace test
} // namespace Zentrova
