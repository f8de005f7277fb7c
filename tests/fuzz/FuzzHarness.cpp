// A libFuzzer program for one target of FuzzTargets or GuiFuzzTargets, chosen at build time.
#include "FuzzTargets.h"
#include "GuiFuzzTargets.h"

#ifdef ZV_FUZZ_WIDGETS
#include <QApplication>
typedef QApplication FuzzApplication;
#else
#include <QCoreApplication>
typedef QCoreApplication FuzzApplication;
#endif

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Pictures and pages are drawn without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Paths, settings and text codecs expect an application object.
    static FuzzApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Zentrova::fuzz::ZV_FUZZ_TARGET(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    return 0;
}
