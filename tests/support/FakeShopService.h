#pragma once

#include "support/FakeApiReply.h"

#include <QList>
#include <QString>

namespace Zentrova {
namespace test {

struct FakeApiCall;
class FakeServiceServer;

// The service server's shop figures of a day at the shop-information address:
// figures in groups, every answer with new values (a figure's value grows by
// its step on each call), so that a refresh is seen. Can be told to fail.
class FakeShopService
{
public:
    struct Figure
    {
        QString key;
        QString name;
        QString group;
        int base = 0;
        int step = 1;
    };

    static const QByteArray Method;

    // Registers the method on server, which must outlive this object; starts with ShopDay().
    explicit FakeShopService(FakeServiceServer &server);

    // One shop's day: all seven groups, each with today figures and others.
    static QList<Figure> ShopDay();
    void SetFigures(const QList<Figure> &figures);
    // Failing: every call is answered with an error code in the response object.
    void SetFailing(bool failing);
    // Calls answered so far, failed ones included.
    int Calls() const;
    // The value figure carries in the answer to the given call (1 for the first).
    static QString ValueAt(const Figure &figure, int call);

private:
    FakeApiReply Answer(const FakeApiCall &call);

    QList<Figure> m_figures;
    bool m_failing = false;
    int m_calls = 0;
};

} // namespace test
} // namespace Zentrova
