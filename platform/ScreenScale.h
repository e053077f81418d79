// The screen's scale as the window uses it: always a whole number, so every
// pixel of the playfield is a square block of screen pixels.
#pragma once

// Far beyond any screen made (Windows goes to 500 %), yet small enough that a
// layout scaled by it cannot overflow an int: a factor past it is nonsense.
inline constexpr int kLargestScreenScale = 64;

// A screen's scale factor (1.5 for 150 %) to the whole-number scale the
// window takes: rounded to the nearest, halves up, between 1 and
// kLargestScreenScale. A factor that is no positive number is 1.
int WholeScreenScale(double factor);

// The same for a screen's DPI, where 96 is a factor of 1.
int WholeScreenScaleOfDpi(int dpi);
