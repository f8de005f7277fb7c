/*
 * An empty type that Low.cpp includes from another folder.
 */
#pragma once

struct High {};
