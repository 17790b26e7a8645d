#include "LongParagraphs.h"

#include <usp10.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Laid out at once, a piece of one paragraph costs its length squared over the box's width; so
// does a piece of many short paragraphs only in each of them. A piece ends where its last
// paragraph has run this long, or where it has grown to the longer length. Short pieces also wrap
// a long paragraph as the same paragraph typed is wrapped: Wine guesses each line's break from the
// width of the rest of the paragraph, which guesses short lines when that rest is long.
constexpr std::size_t kParagraphPiece = 256;
constexpr std::size_t kPiece = 65536;

std::wstring clipboardText(HWND owner) {
    std::wstring text;
    if (!OpenClipboard(owner)) {
        return text;
    }
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* locked = static_cast<const wchar_t*>(GlobalLock(data))) {
            // The text ends at its first NUL or with the memory that holds it.
            text.assign(locked, wcsnlen(locked, GlobalSize(data) / sizeof(wchar_t)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// Where the piece of `text` that starts at `start` ends. A line break's two characters and a
// character's two UTF-16 units stay together.
std::size_t pieceEnd(const std::wstring& text, std::size_t start) {
    const std::size_t last = std::min(text.size(), start + kPiece);
    std::size_t paragraph = 0;
    std::size_t end = start;
    while (end < last && paragraph < kParagraphPiece) {
        paragraph = text[end] == L'\n' ? 0 : paragraph + 1;
        ++end;
    }
    while (end < text.size() && end > start + 1 &&
           ((text[end - 1] == L'\r' && text[end] == L'\n') || IS_HIGH_SURROGATE(text[end - 1]))) {
        --end;
    }
    return end;
}

using ScriptBreakFunction = decltype(&ScriptBreak);

ScriptBreakFunction scriptBreak = nullptr;

// What Uniscribe says of each character of the first `count` of `line`.
std::vector<SCRIPT_LOGATTR> breaksOf(const wchar_t* line, int count) {
    std::vector<SCRIPT_LOGATTR> attributes(std::size_t(std::max(count, 1)));
    SCRIPT_ANALYSIS analysis{};
    analysis.eScript = SCRIPT_UNDEFINED;
    if (count > 0) {
        scriptBreak(line, count, &analysis, attributes.data());
    }
    return attributes;
}

// The edit control hands over the line being wrapped, from its start, `count` characters of it;
// only what lies up to `index`, or on to the next break, is read.
int CALLBACK breakWithinLine(LPWSTR line, int index, int count, int action) {
    switch (action) {
        case WB_LEFT: {
            const auto attributes = breaksOf(line, std::min(index + 1, count));
            if (index > 0) {
                --index;
            }
            while (index > 0 && !attributes[std::size_t(index)].fSoftBreak) {
                --index;
            }
            return index;
        }
        case WB_RIGHT: {
            const auto attributes = breaksOf(line, count);
            while (index < count && !attributes[std::size_t(index)].fSoftBreak) {
                ++index;
            }
            return index;
        }
        case WB_ISDELIMITER:
            return index < count && breaksOf(line, index + 1)[std::size_t(index)].fWhiteSpace;
    }
    return 0;
}

bool underWine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

}  // namespace

bool pasteInPieces(HWND edit) {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) {
        return false;
    }
    const std::wstring text = clipboardText(edit);
    // The first piece replaces the selection, as a paste does, even with nothing to put there.
    std::size_t start = 0;
    do {
        const std::size_t end = pieceEnd(text, start);
        const std::wstring piece = text.substr(start, end - start);
        SendMessageW(edit, EM_REPLACESEL, TRUE, LPARAM(piece.c_str()));
        start = end;
    } while (start < text.size());
    return true;
}

void breakLinesLocallyUnderWine(HWND edit) {
    if (!underWine()) {
        return;
    }
    if (!scriptBreak) {
        // Wine's edit control has loaded Uniscribe already.
        scriptBreak = reinterpret_cast<ScriptBreakFunction>(reinterpret_cast<void (*)()>(
            GetProcAddress(LoadLibraryW(L"usp10.dll"), "ScriptBreak")));
    }
    if (scriptBreak) {
        SendMessageW(edit, EM_SETWORDBREAKPROC, 0, LPARAM(breakWithinLine));
    }
}
