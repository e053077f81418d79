// Resource ids shared by the Windows executable's resource script and the
// code that loads them. Plain #defines, because the resource compiler reads
// this file too.
#pragma once

// The program's icon; the lowest id, so Explorer and the task bar pick it.
#define IDI_KESTRUNE 1
// The fallback font (TrueType bytes, RCDATA), loaded privately when Windows
// lacks the layout's font.
#define IDR_FALLBACK_FONT 101
