#pragma once

#include <QByteArray>
#include <QString>

namespace Zentrova {
namespace test {

// The native plug-ins built for tests into build/testplugins: the sample
// (metadata version "1.0.0.1") and one of another interface id. Found from the
// running program's folder, which is testbin or toolbin of the same build.
class TestPlugins
{
public:
    static QString SampleFileName();
    static QString SampleLibrary();
    static QString OtherIidFileName();
    static QString OtherIidLibrary();
    // A zip archive holding the library under its file name; empty when the
    // library cannot be read.
    static QByteArray Zipped(const QString &libraryPath);
};

} // namespace test
} // namespace Zentrova
