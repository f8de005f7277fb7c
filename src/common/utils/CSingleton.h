#pragma once

// The singleton moved below the platform layers; this path stays for older includes.
#include "base/CSingleton.h"
