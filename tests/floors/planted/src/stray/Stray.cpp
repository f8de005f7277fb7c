#include "base/Base.h"
#include "stray/Unlisted.h"
