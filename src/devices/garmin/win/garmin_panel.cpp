#include "devices/garmin/win/garmin_panel.h"

#include <set>

#include "core/document.h"
#include "core/message_boxes.h"
#include "core/paths.h"
#include "devices/garmin/received_files.h"
#include "devices/garmin/track_command.h"
#include "devices/garmin/transfer_status.h"
#include "devices/garmin/unit_commands.h"
#include "devices/garmin/win/garmin_transfer.h"
#include "devices/win/device_panel.h"
#include "editing/map_actions.h"
#include "editing/undo.h"
#include "resources/command_ids.h"
#include "resources/device_panels_ids.h"
#include "shell/dialogs/common_dialogs.h"
#include "shell/exception_guard.h"
#include "shell/view/zoom.h"

namespace {

using namespace garmin;
using namespace std::string_view_literals;

constexpr UINT_PTR kPollTimer = 1;
constexpr int kMaxFileNameSize = 12;

// A load, a dialog or a drag holds pointers into the map and its history, and an undo group is half a step.
bool IsDocumentAtRest() {
    return !g_Busy && !IsInUndoGroup() && !IsModalDialogUp() && !GetCapture();
}

class CGarminPanel final : public CDevicePanel {
public:
    CGarminPanel() : CDevicePanel(IDD_GARMIN_PANEL, {"GarminPanelX", "GarminPanelY"}, IDM_GARMIN_PANEL) {}

    void Find();
    void Stop();
    void StopAndKeepMaps();
    void Reset();

    bool shown = false;

private:
    void OnInit() override;
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wparam, LPARAM) override;

    // `done` gets the command that has succeeded; a failure is shown here.
    template <typename Command, typename Make>
    void Start(const char* working_text, Make make_command, std::function<void(Command&)> done);
    void Poll();
    void ShowNews();
    void End();
    void Fail();

    void TurnOff();
    void GetMapList();
    void GetMaps();
    void GetFile();
    void GetTracks();
    std::vector<garmin_map_entry_t> ChooseMaps() const;
    void OnGarminProductData(const device_info_t& info);
    void OnGarminMapList(std::vector<garmin_map_entry_t> maps);
    void OnGarminMapsReceived(const std::vector<garmin_map_entry_t>& chosen);
    void OnGarminTracksReceived(map_t& tracks);

    void SetStatus(std::string_view text) const { Item(IDC_GARMIN_STATUS).SetText(text); }
    void SetLog(std::string_view text) const { Item(IDC_GARMIN_LOG).SetText(text); }
    void AppendLog(const std::string& text) const;
    void EnableOperations(bool enabled) const;
    void EnableButtons(bool connected) const;

    std::shared_ptr<CGarminTransfer> transfer_;  // Null while no operation runs.
    std::function<void(CGarminA01x&)> done_;
    transfer_status_t status_;
    bool changes_document_ = false;
    bool clears_log_on_failure_ = false;  // A search leaves no half of what a device told it.
    bool showing_news_ = false;

    int last_port_ = kAnyPort;
    protocols_t protocols_;
    std::vector<garmin_map_entry_t> device_maps_;  // Parallel to the list box.
    std::set<int32_t> written_maps_;
    std::string folder_;
};

CGarminPanel g_GarminPanel;

void CGarminPanel::OnInit() {
    Item(IDC_GARMIN_LOG).Send(EM_SETLIMITTEXT);
    Item(IDC_GARMIN_FILE_NAME).Send(EM_SETLIMITTEXT, kMaxFileNameSize);
    Reset();

    const auto bind = [this](int id, void (CGarminPanel::*start)()) {
        // A pop-up stays enabled beside a modal dialog, which may be its own.
        OnClick(id, [this, start] {
            if (!transfer_ && !IsModalDialogUp())
                (this->*start)();
        });
    };
    OnClick(IDC_GARMIN_FIND, [this] {
        if (transfer_)
            return;
        Item(IDC_GARMIN_FIND).Enable(false);
        Find();
    });
    bind(IDC_GARMIN_TURN_OFF, &CGarminPanel::TurnOff);
    bind(IDC_GARMIN_GET_MAP_LIST, &CGarminPanel::GetMapList);
    bind(IDC_GARMIN_GET_MAPS, &CGarminPanel::GetMaps);
    bind(IDC_GARMIN_GET_FILE, &CGarminPanel::GetFile);
    bind(IDC_GARMIN_GET_TRACKS, &CGarminPanel::GetTracks);
    OnClick(IDC_GARMIN_STOP, [this] {
        StopAndKeepMaps();
        SetStatus("Stoped");
        EnableButtons(true);
    });
    OnChange({IDC_GARMIN_MAPS, IDC_GARMIN_FILE_NAME}, [this] { EnableOperations(Item(IDC_GARMIN_MAPS).IsEnabled()); });
}

std::optional<LRESULT> CGarminPanel::OnMessage(UINT message, WPARAM wparam, LPARAM) {
    if (message != WM_TIMER || wparam != kPollTimer)
        return std::nullopt;
    Poll();
    return 0;
}

template <typename Command, typename Make>
void CGarminPanel::Start(const char* working_text, Make make_command, std::function<void(Command&)> done) {
    Stop();
    EnableOperations(false);
    done_ = [done](CGarminA01x& command) { done(static_cast<Command&>(command)); };
    status_ = transfer_status_t(working_text);
    changes_document_ = std::is_same_v<Command, CGarminGetTracks>;
    clears_log_on_failure_ = std::is_same_v<Command, CGarminProductData>;
    transfer_ = std::make_shared<CGarminTransfer>(make_command, protocols_);
    transfer_->Start(last_port_);
    SetTimer(Window(), kPollTimer, kStatusPollInterval, nullptr);
}

template <typename Command>
std::unique_ptr<Command> MakeCommand(CGarminTransfer&) {
    return std::make_unique<Command>();
}

void CGarminPanel::Stop() {
    if (!transfer_)
        return;
    KillTimer(Window(), kPollTimer);
    std::exchange(transfer_, nullptr)->Stop();
}

// A map that has arrived whole is written even so.
void CGarminPanel::StopAndKeepMaps() {
    if (transfer_) {
        transfer_->Stop();
        ShowNews();
    }
    Stop();
}

void CGarminPanel::Poll() {
    // The timer goes on in the loop of an error box.
    if (!transfer_ || showing_news_)
        return;
    const bool ended = transfer_->HasEnded();
    const std::shared_ptr<CGarminTransfer> polled = transfer_;
    ShowNews();
    if (transfer_ != polled)
        return;
    if (ended) {
        if (!changes_document_ || IsDocumentAtRest())
            End();
        return;
    }
    if (transfer_->IsFound())
        Item(IDC_GARMIN_STOP).Enable(true);
    if (const std::optional<std::string> line = status_.Poll(transfer_->IsFound(), transfer_->GetProgress()))
        return SetStatus(*line);
    Stop();
    Fail();
}

void CGarminPanel::ShowNews() {
    const CGarminTransfer::news_t news = transfer_->TakeNews();
    if (news.log_cleared)
        SetLog("");
    if (!news.log.empty())
        AppendLog(news.log);
    for (const CGarminTransfer::task_t& task : news.tasks) {
        showing_news_ = true;
        GuardCallback(task);
        showing_news_ = false;
    }
}

void CGarminPanel::End() {
    const CGarminTransfer::result_t result = transfer_->TakeResult();
    const bool had_port = transfer_->HasOpenedPort();
    Stop();
    if (!result.command) {
        Fail();
        if (!had_port)
            SetStatus(kNoPortText);
        return;
    }
    EnableButtons(true);
    last_port_ = result.port_number;
    std::exchange(done_, nullptr)(*result.command);
}

void CGarminPanel::Fail() {
    EnableButtons(false);
    if (clears_log_on_failure_)
        SetLog("");
}

void CGarminPanel::Find() {
    SetLog("");
    Start<CGarminProductData>("Working", MakeCommand<CGarminProductData>,
                              [this](auto& command) { OnGarminProductData(command.info); });
}

void CGarminPanel::OnGarminProductData(const device_info_t& info) {
    protocols_ = info.protocols;
    SetStatus(Format("Garmin detected on COM%d", last_port_));
    SetLog(DescribeDevice(info));
    Item(IDC_GARMIN_UNIT_ID).SetInt(info.unit_id);
}

void CGarminPanel::TurnOff() {
    Start<CGarminTurnOff>("Working", MakeCommand<CGarminTurnOff>, [this](auto&) { Reset(); });
}

void CGarminPanel::GetMapList() {
    Start<CGarminGetMapList>("Retreiving files list", MakeCommand<CGarminGetMapList>,
                             [this](auto& command) { OnGarminMapList(std::move(command.maps)); });
}

void CGarminPanel::OnGarminMapList(std::vector<garmin_map_entry_t> maps) {
    SetStatus("Map list retreived");
    device_maps_ = std::move(maps);
    const control_t list = Item(IDC_GARMIN_MAPS);
    list.Send(LB_RESETCONTENT);
    for (const garmin_map_entry_t& map : device_maps_)
        list.SendPointer(LB_ADDSTRING, 0, map.name.c_str());
    EnableOperations(true);
}

std::vector<garmin_map_entry_t> CGarminPanel::ChooseMaps() const {
    std::vector<garmin_map_entry_t> chosen;
    for (size_t i = 0; i < device_maps_.size(); ++i) {
        const garmin_map_entry_t map = device_maps_[i];
        const std::string path = DeviceMapPath(folder_, map);
        if (Item(IDC_GARMIN_MAPS).Send(LB_GETSEL, i) > 0 &&
            (!FileExists(path) ||
             AskYesNo("File '%s' for the '%s'\nis already exists. Overwrite it?", path.c_str(), map.name.c_str())))
            chosen.push_back(map);
    }
    return chosen;
}

void CGarminPanel::GetMaps() {
    const std::optional<std::string> folder =
        ShowBrowseFolderDialog(g_MainWindow, "Please select the folder to save the map(s).", folder_);
    if (!folder)
        return;
    folder_ = *folder;
    const std::vector<garmin_map_entry_t> chosen = ChooseMaps();
    if (chosen.empty() || !shown)
        return;

    written_maps_.clear();
    const auto write = [this, folder = folder_](const garmin_map_entry_t& map, std::span<const img_subfile_t> files) {
        if (WriteDeviceMap(folder, map, files))
            written_maps_.insert(map.map_number);
    };
    const auto make_command = [chosen, write](CGarminTransfer& transfer) {
        return std::make_unique<CGarminGetMaps>(chosen, [&transfer, write](const auto& map, auto files) {
            transfer.Defer([write, map, files = std::move(files)] { write(map, files); });
        });
    };
    Start<CGarminGetMaps>("Retreiving files list", make_command,
                          [this, chosen](auto&) { OnGarminMapsReceived(chosen); });
}

void CGarminPanel::OnGarminMapsReceived(const std::vector<garmin_map_entry_t>& chosen) {
    // Then the log stays, for it says what was tried.
    if (written_maps_.empty())
        return SetStatus("No map was saved");
    SetStatus("Map(s) retreived");
    std::string log;
    for (const garmin_map_entry_t& map : chosen) {
        if (written_maps_.contains(map.map_number))
            log += Format("%s\r\n  -> %08d.img\r\n", map.name.c_str(), map.map_number);
    }
    SetLog(log);
}

void CGarminPanel::GetFile() {
    const std::string name = Item(IDC_GARMIN_FILE_NAME).Text().substr(0, kMaxFileNameSize);
    const std::string file_name = name.empty() ? "unnamed.dat" : name;
    const std::optional<std::string> path = ShowSaveFileDialog(
        std::string(PathExtension(file_name)).c_str(), "All files (*.*)\0*.*\0"sv, JoinPath(folder_, file_name));
    if (!path || !shown)
        return;
    folder_ = PathFolder(*path);
    Start<CGarminGetRawFile>(
        "Retreiving file", [name](CGarminTransfer&) { return std::make_unique<CGarminGetRawFile>(name); },
        [this, name, path](auto& command) {
            SetLog(DescribeDeviceFile(name, command.content));
            const bool lost = !command.content.empty() && !WriteDeviceFile(*path, command.content);
            SetStatus(lost ? "The file was not saved" : "File received");
        });
}

void CGarminPanel::GetTracks() {
    Start<CGarminGetTracks>("Retreiving tracks", MakeCommand<CGarminGetTracks>,
                            [this](auto& command) { OnGarminTracksReceived(command.tracks); });
}

void CGarminPanel::OnGarminTracksReceived(map_t& tracks) {
    SetStatus("Track(s) retreived");
    // Joining nothing would still cost the user the history.
    if (tracks.IsEmpty())
        return;
    tracks.Validate({});
    ResetProgress();
    SetStatusReady();
    if (!IsCompatibleTypeSet(tracks))
        return SetStatus("Can't add tracks on map");
    if (AddMap(tracks)) {
        g_WtrDataLoaded = true;
        ZoomToWholeMap();
        UpdateCommandUI();
    }
}

void CGarminPanel::AppendLog(const std::string& text) const {
    const control_t log = Item(IDC_GARMIN_LOG);
    const int end = GetWindowTextLengthA(log);
    log.Send(EM_SETSEL, end, end);
    log.SendPointer(EM_REPLACESEL, FALSE, text.c_str());
}

void CGarminPanel::EnableOperations(bool enabled) const {
    EnableItems(
        {IDC_GARMIN_TURN_OFF, IDC_GARMIN_MAPS, IDC_GARMIN_GET_MAP_LIST, IDC_GARMIN_FILE_NAME, IDC_GARMIN_GET_TRACKS},
        enabled);
    Item(IDC_GARMIN_GET_MAPS).Enable(enabled && Item(IDC_GARMIN_MAPS).Send(LB_GETSELCOUNT) > 0);
    Item(IDC_GARMIN_GET_FILE).Enable(enabled && !Item(IDC_GARMIN_FILE_NAME).Text().empty());
}

void CGarminPanel::EnableButtons(bool connected) const {
    if (!connected) {
        SetStatus("Can't connect to Garmin device");
        Item(IDC_GARMIN_FIND).Enable(true);
    }
    EnableOperations(connected);
    Item(IDC_GARMIN_STOP).Enable(false);
}

void CGarminPanel::Reset() {
    device_maps_.clear();
    Item(IDC_GARMIN_MAPS).Send(LB_RESETCONTENT);
    EnableButtons(false);
    for (const int id : {IDC_GARMIN_STATUS, IDC_GARMIN_UNIT_ID, IDC_GARMIN_LOG})
        Item(id).SetText("");
}

}  // namespace

bool CreateGarminPanel() {
    return g_GarminPanel.CreateModeless(g_MainWindow);
}

void ShowGarminPanel() {
    g_GarminPanel.Find();
    g_GarminPanel.Show();
    g_GarminPanel.shown = true;
}

void HideGarminPanel() {
    g_GarminPanel.StopAndKeepMaps();
    g_GarminPanel.Hide();
    g_GarminPanel.Reset();
    g_GarminPanel.shown = false;
}

bool IsGarminPanelVisible() {
    return g_GarminPanel.shown;
}

void StopGarminTransfer() {
    g_GarminPanel.Stop();
}
