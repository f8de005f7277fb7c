#pragma once

// The request moved into the common library; this path stays for older includes.
#include "common/network/request/ZVGetPassportToken.h"
