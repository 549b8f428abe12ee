#include "editing/gps/links.h"

#include <algorithm>

#include "core/paths.h"
#include "core/text_scan.h"
#include "platform/files.h"

namespace {

constexpr size_t kMaxLinkLength = 255;
constexpr std::string_view kWebPrefixes[] = {"http://", "https://", "ftp://", "mailto:"};
constexpr std::string_view kRunnableExtensions =
    "ade adp ahk app application appinstaller appx appxbundle au3 bas bat chm cmd com cpl diagcab dll drv exe gadget "
    "hlp hta inf ins isp jar jnlp js jse lnk mde msc msh msi msix msixbundle msp mst msu ocx pif pl ps1 ps1xml ps2 "
    "psc1 psc2 psd1 psm1 py pyc pyo pyw pyz pyzw rb rbw rdp reg scf scr sct sh shb shs sys tcl theme themepack url vb "
    "vbe vbp vbs website ws wsb wsc wsf wsh xbap xll";

bool IsDocumentExtension(std::string_view extension) {
    // Other signs make class ids and the shell's own kinds of shortcut; Windows drops a closing point or blank.
    const auto is_plain = [](char c) { return IsDigit(c) || (ToLowerAscii(c) >= 'a' && ToLowerAscii(c) <= 'z'); };
    if (extension.empty() || !std::ranges::all_of(extension, is_plain))
        return false;
    for (std::string_view rest = kRunnableExtensions; !rest.empty();) {
        if (EqualsNoCase(NextField(rest, ' '), extension))
            return false;
    }
    return true;
}

bool IsLocalDocument(std::string_view path) {
    constexpr std::string_view kSlashes = "\\/";
    constexpr size_t kDriveLength = 2;
    const bool on_network = path.find_first_not_of(kSlashes) > 1;
    // A colon means another scheme or a stream; a short name hides the real extension.
    const bool disguised = path.find(':', kDriveLength) != path.npos || PathFileName(path).find('~') != path.npos;
    return !on_network && !disguised && IsDocumentExtension(PathExtension(path));
}

}  // namespace

std::optional<std::string> SafeLinkTarget(std::string_view link, std::string_view folder) {
    link = Trim(link.substr(0, kMaxLinkLength));
    // A quotation mark would end the argument in the command line of the program that opens the link.
    if (std::ranges::any_of(link, [](unsigned char c) { return c < ' ' || c == '"'; }))
        return std::nullopt;
    if (std::ranges::any_of(kWebPrefixes, [&](std::string_view prefix) { return MatchKeyword(link, prefix); }))
        return std::string(link);
    // Without a scheme the shell would first look for a program of that name.
    if (MatchKeyword(link, "www."))
        return "http://" + std::string(link);

    SkipKeyword(link, "file:///");
    if (!IsLocalDocument(link))
        return std::nullopt;
    const std::string path = FullPath(JoinPath(folder, link));
    return FileExists(path) ? std::optional(path) : std::nullopt;
}
