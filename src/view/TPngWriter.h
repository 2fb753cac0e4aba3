// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "view/TSurface.h"

// Writes a surface as an 8-bit RGB PNG, each pixel scale x scale times, with stored deflate
// blocks so that no compression library is needed. Used by the tools and tests that let a
// person look at the pictures. With `alpha` the top byte of each pixel is its opacity
// (0 clear, 255 opaque) and the PNG is RGBA.
bool WritePng(const std::string& fileName, const TSurface& picture, int scale = 1, bool alpha = false);
