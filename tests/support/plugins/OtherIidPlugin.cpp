#include "OtherIidPlugin.h"
