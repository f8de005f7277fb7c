#include "low/Low.h"
#include "high/High.h"
#include "base/Base.h"
