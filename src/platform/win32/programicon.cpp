#include "programicon.h"

namespace breakeven {

namespace {

HICON loadIcon(int width, int height) {
    // Shared: the system owns the icon and keeps it for the process's life.
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON,
                                         width, height, LR_SHARED));
}

}  // namespace

const ProgramIcons& programIcons() {
    static const ProgramIcons icons{
        loadIcon(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)),
        loadIcon(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON))};
    return icons;
}

}  // namespace breakeven
