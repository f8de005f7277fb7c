#include "platform/sevenzip/SevenZipInterfaces.h"

// An engine library of version 16.02, whose objects the client cannot use:
// it must be refused before anything is made.

using namespace Zentrova::archive::engine;

extern "C" HRESULT GetModuleProp(PROPID propId, PROPVARIANT *value)
{
    *value = PROPVARIANT{};
    value->vt = VT_UI4;
    value->ulVal = propId == kModuleVersion ? (16u << 16 | 2u) : 0u;
    return S_OK;
}

extern "C" HRESULT CreateObject(const GUID *, const GUID *, void **out)
{
    *out = nullptr;
    return E_FAIL;
}
