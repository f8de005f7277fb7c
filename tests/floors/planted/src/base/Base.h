/*
 * An empty type that Low.cpp and Stray.cpp both include.
 */
#pragma once

struct Base {};
