#include "shell/about_dialog.h"

#include "resources/common_dialogs_ids.h"
#include "resources/picture_ids.h"
#include "shell/app.h"
#include "shell/dialogs/dialog.h"
#include "shell/dialogs/hyperlinks.h"

namespace {

constexpr char kTrademarks[] =
    "ALAN, ALAN Map 500 and ALAN Map 600 are registered trademarks of\r\nALAN Group.\r\n\r\n"
    "AutoCAD is registered trademark of Autodesk Inc.\r\n\r\n"
    "ESRI is registered trademark of Environmental Systems Research\r\nInstitute, Inc.\r\n\r\n"
    "Garmin and MapSource are registered trademarks or trademarks of\r\nGarmin Ltd. or one of its subsidiaries.\r\n\r\n"
    "GIS Russa and RUSSA are trademarks or trademarks of ZAO Russa.\r\n\r\n"
    "Holux and MapShow are trademarks or registered trademarks of\r\nHolux Technology Inc.\r\n\r\n"
    "Magellan and MapSend are registered trademarks of Thales Navigation.\r\n\r\n"
    "MapInfo is registered trademark of MapInfo Corporation.\r\n\r\n"
    "All other tradmarks or registered trademarks are ones of their respective\r\nowners.\r\n";

class CAboutDialog : public CDialog {
public:
    CAboutDialog() : CDialog(IDD_ABOUT) {}

private:
    void OnInit() override {
        // The text may come from a language library, so it is never used as a format.
        constexpr std::string_view kPlaceholder = "%s";
        std::string version = Item(IDC_ABOUT_VERSION).Text();
        if (const size_t place = version.find(kPlaceholder); place != version.npos)
            Item(IDC_ABOUT_VERSION).SetText(version.replace(place, kPlaceholder.size(), kProductVersion));
        Item(IDC_ABOUT_TRADEMARKS).SetText(kTrademarks);
        Item(IDC_ABOUT_ICON)
            .SendPointer(STM_SETIMAGE, IMAGE_ICON, LoadIconA(g_AppInstance, MAKEINTRESOURCEA(kIconApplication)));
    }

    std::optional<LRESULT> OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override {
        return HandleHyperlinkStatics(message, wparam, lparam);
    }
};

}  // namespace

void ShowAboutDialog(HWND parent) {
    CAboutDialog().RunModal(parent);
}
