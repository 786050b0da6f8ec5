#include "shapedtext.h"

#include <map>
#include <string>
#include <tuple>

#include "newerapi.h"
#include "win32.h"

#include <usp10.h>  // after <windows.h>, which it needs

namespace breakeven {

namespace {

// The script processor's functions, from usp10.dll loaded from the system's directory the first
// time a text is shaped: only message boxes shape their texts, and a DLL imported by the program
// would be loaded with it, at a cost to every start-up. Null members where it cannot be loaded;
// the texts are then measured and drawn by GDI alone.
struct ScriptProcessor {
    decltype(&::ScriptStringAnalyse) analyse = nullptr;
    decltype(&::ScriptStringGetLogicalWidths) logicalWidths = nullptr;
    decltype(&::ScriptString_pLogAttr) logAttributes = nullptr;
    decltype(&::ScriptString_pSize) size = nullptr;
    decltype(&::ScriptStringOut) out = nullptr;
    decltype(&::ScriptStringFree) free = nullptr;
};

HMODULE loadScriptProcessor() {
    wchar_t directory[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(directory, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    return LoadLibraryW((std::wstring(directory, length) + L"\\usp10.dll").c_str());
}

const ScriptProcessor& scriptProcessor() {
    static const ScriptProcessor loaded = [] {
        const HMODULE module = loadScriptProcessor();  // kept while the program runs
        const ScriptProcessor functions{
            moduleFunction<decltype(::ScriptStringAnalyse)>(module, "ScriptStringAnalyse"),
            moduleFunction<decltype(::ScriptStringGetLogicalWidths)>(
                module, "ScriptStringGetLogicalWidths"),
            moduleFunction<decltype(::ScriptString_pLogAttr)>(module, "ScriptString_pLogAttr"),
            moduleFunction<decltype(::ScriptString_pSize)>(module, "ScriptString_pSize"),
            moduleFunction<decltype(::ScriptStringOut)>(module, "ScriptStringOut"),
            moduleFunction<decltype(::ScriptStringFree)>(module, "ScriptStringFree"),
        };
        const bool whole = functions.analyse && functions.logicalWidths &&
                           functions.logAttributes && functions.size && functions.out &&
                           functions.free;
        return whole ? functions : ScriptProcessor{};
    }();
    return loaded;
}

// The text analysed for drawing in the device context's font, with fallback and linked fonts for
// what it lacks; null where the text is empty or the analysis failed.
SCRIPT_STRING_ANALYSIS analyse(HDC dc, std::wstring_view text) {
    const ScriptProcessor& processor = scriptProcessor();
    if (text.empty() || !processor.analyse) return nullptr;
    const int length = static_cast<int>(text.size());
    SCRIPT_STRING_ANALYSIS analysis = nullptr;
    // Room for the glyphs as the system's documentation advises: one and a half per unit.
    if (FAILED(processor.analyse(dc, text.data(), length, length * 3 / 2 + 16, -1,
                                 SSA_GLYPHS | SSA_FALLBACK | SSA_LINK | SSA_BREAK, 0, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, &analysis)))
        return nullptr;
    return analysis;
}

int CALLBACK noteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// The face for pictographs (emoji) and other characters beyond the basic plane, which the script
// processor's fallback does not find everywhere (under Wine it finds none): the first of these
// that the system has, or none.
const wchar_t* pictographFace(HDC dc) {
    static const wchar_t* const face = [dc]() -> const wchar_t* {
        for (const wchar_t* candidate : {L"Segoe UI Emoji", L"Segoe UI Symbol", L"DejaVu Sans"}) {
            LOGFONTW wanted{};
            wanted.lfCharSet = DEFAULT_CHARSET;
            wcsncpy(wanted.lfFaceName, candidate, LF_FACESIZE - 1);
            bool found = false;
            EnumFontFamiliesExW(dc, &wanted, noteFound, reinterpret_cast<LPARAM>(&found), 0);
            if (found) return candidate;
        }
        return nullptr;
    }();
    return face;
}

// The pictograph face in the size, weight and slant of the device context's font, made once for
// each of those.
HFONT pictographFont(HDC dc) {
    const wchar_t* face = pictographFace(dc);
    if (!face) return nullptr;
    LOGFONTW font{};
    if (!GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font)) return nullptr;
    static std::map<std::tuple<LONG, LONG, BYTE>, HFONT> made;  // kept while the program runs
    HFONT& pictographs = made[{font.lfHeight, font.lfWeight, font.lfItalic}];
    if (!pictographs) {
        wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
        font.lfFaceName[LF_FACESIZE - 1] = L'\0';
        pictographs = CreateFontIndirectW(&font);
    }
    return pictographs;
}

// Whether the text holds anything the bidirectional algorithm may move: a right-to-left letter
// or a directional control. Only a text without any can be drawn in pieces from left to right.
bool mayReorder(std::wstring_view text) {
    for (const wchar_t c : text) {
        if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
            (c >= 0xFE70 && c <= 0xFEFE) || c == 0x061C || c == 0x200E || c == 0x200F ||
            (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
            (c >= 0xD802 && c <= 0xD803) || (c >= 0xD83A && c <= 0xD83B))
            return true;
    }
    return false;
}

// A piece of a text and the font it is drawn in (null: the device context's own).
struct Run {
    std::wstring_view text;
    HFONT font = nullptr;
};

// The text in pieces: the characters beyond the basic plane (with the joiners and variation
// selectors between and after them) in the pictograph font, the rest in the device context's.
// A text that may be reordered stays whole.
std::vector<Run> runsOf(HDC dc, std::wstring_view text) {
    HFONT pictographs = nullptr;
    bool beyond = false;
    for (const wchar_t c : text) beyond = beyond || IS_HIGH_SURROGATE(c);
    if (beyond && !mayReorder(text)) pictographs = pictographFont(dc);
    if (!pictographs) return {{text, nullptr}};
    std::vector<Run> runs;
    std::size_t start = 0;
    bool inPictographs = false;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool pictograph =
            i < text.size() &&
            (IS_SURROGATE_PAIR(text[i], i + 1 < text.size() ? text[i + 1] : 0) ||
             (i > 0 && IS_SURROGATE_PAIR(text[i - 1], text[i])) ||
             (inPictographs && (text[i] == 0x200D || (text[i] >= 0xFE00 && text[i] <= 0xFE0F))));
        if (i == text.size() || pictograph != inPictographs) {
            if (i > start)
                runs.push_back(
                    {text.substr(start, i - start), inPictographs ? pictographs : nullptr});
            start = i;
            inPictographs = pictograph;
        }
    }
    return runs;
}

// The run's font selected into `dc` while it lives.
class RunFont {
public:
    RunFont(HDC dc, HFONT font) : dc_(dc), previous_(font ? SelectObject(dc, font) : nullptr) {}
    ~RunFont() {
        if (previous_) SelectObject(dc_, previous_);
    }
    RunFont(const RunFont&) = delete;
    RunFont& operator=(const RunFont&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// The widths and boundaries of one run, from `at` on in `extents`; returns its width.
int measureRun(HDC dc, std::wstring_view text, std::size_t at, int before, TextExtents& extents) {
    const std::size_t length = text.size();
    SCRIPT_STRING_ANALYSIS analysis = analyse(dc, text);
    std::vector<int> widths(length);
    const ScriptProcessor& processor = scriptProcessor();
    if (!analysis || FAILED(processor.logicalWidths(analysis, widths.data()))) {
        // GDI's widths then, as its drawing below will be.
        SIZE size{};
        std::vector<int> ends(length);
        GetTextExtentExPointW(dc, text.data(), static_cast<int>(length), 0, nullptr, ends.data(),
                              &size);
        for (std::size_t i = 0; i < length; ++i) widths[i] = ends[i] - (i ? ends[i - 1] : 0);
    } else if (const SCRIPT_LOGATTR* attributes = processor.logAttributes(analysis)) {
        for (std::size_t i = 1; i < length; ++i)
            extents.boundary[at + i] = extents.boundary[at + i] && attributes[i].fCharStop;
    }
    if (analysis) processor.free(&analysis);
    int sum = before;
    for (std::size_t i = 0; i < length; ++i) extents.ends[at + i] = sum += widths[i];
    return sum - before;
}

}  // namespace

TextExtents measureText(HDC dc, std::wstring_view text) {
    TextExtents extents;
    const std::size_t length = text.size();
    extents.ends.resize(length);
    extents.boundary.assign(length, true);
    // A surrogate pair is one character, whatever the analysis says.
    for (std::size_t i = 1; i < length; ++i)
        extents.boundary[i] = !IS_SURROGATE_PAIR(text[i - 1], text[i]);
    std::size_t at = 0;
    int width = 0;
    for (const Run& run : runsOf(dc, text)) {
        const RunFont selected(dc, run.font);
        width += measureRun(dc, run.text, at, width, extents);
        at += run.text.size();
    }
    return extents;
}

void drawText(HDC dc, int x, int y, std::wstring_view text) {
    for (const Run& run : runsOf(dc, text)) {
        const RunFont selected(dc, run.font);
        SCRIPT_STRING_ANALYSIS analysis = analyse(dc, run.text);
        const ScriptProcessor& processor = scriptProcessor();
        if (analysis && SUCCEEDED(processor.out(analysis, x, y, 0, nullptr, 0, 0, FALSE))) {
            const SIZE* size = processor.size(analysis);
            x += size ? size->cx : 0;
        } else if (!run.text.empty()) {
            SIZE size{};
            TextOutW(dc, x, y, run.text.data(), static_cast<int>(run.text.size()));
            GetTextExtentPoint32W(dc, run.text.data(), static_cast<int>(run.text.size()), &size);
            x += size.cx;
        }
        if (analysis) processor.free(&analysis);
    }
}

}  // namespace breakeven
