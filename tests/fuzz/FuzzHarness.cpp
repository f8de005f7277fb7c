// A libFuzzer program for one target of FuzzTargets, chosen at build time.
#include "FuzzTargets.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Paths, settings and text codecs expect an application object.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Zentrova::fuzz::ZV_FUZZ_TARGET(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    return 0;
}
