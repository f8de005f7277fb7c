/*
 * An empty type that Stray.cpp includes from its folder.
 */
#pragma once

struct Unlisted {};
