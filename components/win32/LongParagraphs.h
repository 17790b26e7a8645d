#pragma once

// A text box takes a paste of megabytes, wrapped at its width, in seconds, also where a paragraph
// runs for megabytes without a line break. Wine's multi-line edit control lays out each wrapped
// line by measuring the whole rest of its paragraph, and before the first wrap after any change
// its word breaker reads the whole text: one insertion of a paragraph costs the square of its
// length (1 MB took more than 15 minutes), and so does every later insertion into a long text.
// Windows' edit control is left as it is.

#include <windows.h>

// Pastes the clipboard's text into `edit` as WM_PASTE would, in pieces short enough that laying
// out each costs little; the text and its wrapping are as one paste makes them. False, with
// nothing done, when the clipboard holds no text.
bool pasteInPieces(HWND edit);

// Under Wine, has `edit` find its line breaks by the same rules as Wine's own word breaker, over
// the line it wraps instead of the whole text.
void breakLinesLocallyUnderWine(HWND edit);
