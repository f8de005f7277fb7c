#pragma once

#include "DbFixture.h"
#include "database/MsgDb.h"

#include <QtTest>

namespace Zentrova {
namespace test {

// A database of msg.db's schema in its own file.
struct MsgDbFile
{
    MsgDbFile()
        : db(fx.Db())
    {
        QVERIFY(db.CheckCreateTable());
    }
    DbFixture fx;
    database::MsgDb db;
};

} // namespace test
} // namespace Zentrova
