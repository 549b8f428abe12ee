#include "editing/win/clipboard.h"

#include <algorithm>
#include <span>

#include "core/host.h"
#include "core/message_boxes.h"
#include "core/out_of_memory.h"
#include "editing/map_fragment.h"
#include "editing/paste.h"
#include "editing/point_block.h"
#include "platform/win/handle.h"
#include "shell/app.h"

namespace {

using global_block_t = unique_handle_t<HGLOBAL, GlobalFree>;

// About what a fragment's objects take in memory, for each byte of it.
constexpr size_t kFragmentGrowth = 2;

class open_clipboard_t {
public:
    open_clipboard_t() {
        // Clipboard viewers open it for a moment after every change.
        for (int attempt = 1; !(open_ = OpenClipboard(g_MainWindow)) && attempt < kAttempts; ++attempt)
            Sleep(kPauseMilliseconds);
    }
    open_clipboard_t(const open_clipboard_t&) = delete;
    ~open_clipboard_t() {
        if (open_)
            CloseClipboard();
    }

    explicit operator bool() const { return open_; }

private:
    static constexpr int kAttempts = 10;
    static constexpr DWORD kPauseMilliseconds = 10;

    bool open_ = false;
};

// The bytes of a global block; none when it cannot be locked.
class locked_block_t {
public:
    explicit locked_block_t(HGLOBAL block)
        : block_(block), data_(block ? static_cast<char*>(GlobalLock(block)) : nullptr) {}
    locked_block_t(const locked_block_t&) = delete;
    ~locked_block_t() {
        if (data_)
            GlobalUnlock(block_);
    }

    std::span<char> Bytes() const { return {data_, data_ ? GlobalSize(block_) : 0}; }

private:
    HGLOBAL block_;
    char* data_;
};

// These two close the clipboard before their callers show a box, which may stay open for long.
// Without a block it only empties the clipboard.
bool Put(UINT format, HGLOBAL block) {
    const open_clipboard_t clipboard;
    return clipboard && EmptyClipboard() && (!block || SetClipboardData(format, block));
}

std::optional<std::string> Get(UINT format) {
    const open_clipboard_t clipboard;
    const locked_block_t locked(clipboard ? GetClipboardData(format) : nullptr);
    const std::span<char> bytes = locked.Bytes();
    return bytes.data() ? std::optional(std::string(bytes.begin(), bytes.end())) : std::nullopt;
}

}  // namespace

void RegisterClipboardFormats() {
    g_MapFragmentFormat = RegisterClipboardFormatA("Kelvardin012");
    g_PointCoordsFormat = RegisterClipboardFormatA("KelvardinPtCoords1");
}

bool WriteClipboard(UINT format, uint64_t size, const std::function<void(std::span<char>)>& fill) {
    global_block_t block(size <= SIZE_MAX ? GlobalAlloc(GMEM_MOVEABLE, static_cast<size_t>(size)) : nullptr);
    {
        const locked_block_t locked(block);
        if (locked.Bytes().size() < size) {
            // What the clipboard held stays there, as it was.
            const report_room_t room;
            ShowErrorBox("Not enough memory to copy.");
            return false;
        }
        fill(locked.Bytes());
    }
    if (!Put(format, block)) {
        ShowErrorBox("Can't write to the clipboard.");
        return false;
    }
    block.Detach();
    return true;
}

bool WriteClipboard(UINT format, std::string_view bytes) {
    return WriteClipboard(format, bytes.size(),
                          [&](std::span<char> block) { std::ranges::copy(bytes, block.begin()); });
}

std::optional<std::string> ReadClipboard(UINT format) {
    std::optional<std::string> bytes = Get(format);
    if (!bytes)
        ShowErrorBox("Can't paste data of this type.");
    return bytes;
}

bool CopySelectionToClipboard() {
    const std::lock_guard lock(g_MapLock);
    if (g_Selection.empty())
        return false;
    // The fragment is written straight into the clipboard's block: one copy of it is all that a copy takes.
    const CMapFragmentWriter fragment(g_Map, g_Selection);
    return WriteClipboard(g_MapFragmentFormat, fragment.Size(), [&](std::span<char> block) { fragment.Write(block); });
}

bool ClipboardLacksMapFragment() {
    return !IsClipboardFormatAvailable(g_MapFragmentFormat);
}

void PasteFromClipboard() {
    // Read from the clipboard's own block: a copy of it may not fit beside the map.
    map_t fragment;
    left_behind_t left_behind;
    std::optional<bool> read;
    {
        const open_clipboard_t clipboard;
        const locked_block_t locked(clipboard ? GetClipboardData(g_MapFragmentFormat) : nullptr);
        if (const std::span<char> bytes = locked.Bytes(); bytes.data()) {
            const memory_need_t need(bytes.size() * kFragmentGrowth);
            read = ReadMapFragment({bytes.data(), bytes.size()}, fragment, &left_behind);
        }
    }
    if (!read)
        ShowErrorBox("Can't paste data of this type.");
    else if (!*read)
        ShowErrorBox("Data are damaged.");
    else
        PasteMap(fragment, left_behind);
}

bool CopyPointCoords(point_t point) {
    return WriteClipboard(g_PointCoordsFormat, WritePointBlock(point));
}

bool ClipboardHasPointCoords() {
    return IsClipboardFormatAvailable(g_PointCoordsFormat);
}

std::optional<point_t> PastePointCoords() {
    const std::optional<std::string> block = ReadClipboard(g_PointCoordsFormat);
    if (!block)
        return std::nullopt;
    const std::optional<point_t> point = ReadPointBlock(*block);
    if (!point)
        ShowErrorBox("Data are damaged.");
    return point;
}
