/*
 * An empty type that Low.cpp includes before other headers.
 */
#pragma once

struct Low {};
