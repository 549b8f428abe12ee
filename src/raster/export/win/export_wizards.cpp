// The one-page wizards of the picture exporters.
#include "core/map.h"
#include "core/message_boxes.h"
#include "core/paths.h"
#include "core/typed_file_names.h"
#include "core/units.h"
#include "platform/code_pages.h"
#include "raster/export/export_choices.h"
#include "resources/raster_ids.h"
#include "shell/dialogs/input_dialogs.h"
#include "shell/dialogs/wizard.h"
#include "shell/file_dialogs.h"
#include "shell/view/scale_bar.h"
#include "shell/view/view_transform.h"

namespace {

using namespace std::string_view_literals;

// The area, and the calibration's path, from which the picture's is derived.
class CExportPage : public CWizardPage {
protected:
    CExportPage(int template_id, const map_t& map, rect_t& area) : CWizardPage(template_id), map_(map), area_(area) {}

    void InitArea() {
        Item(IDC_EXPORT_SCALE).SetText(FormatScaleBarText(g_ViewScale));
        SetArea(area_);
        OnClick(IDC_EXPORT_WHOLE_MAP, [this] { SetArea(map_.bbox); });
        OnClick(IDC_EXPORT_VISIBLE_PART, [this] { SetArea(GetVisibleMapRect()); });
        OnClick(IDC_EXPORT_OTHER_AREA, [this] {
            if (rect_t area = area_; ShowRectBoundsDialog(Sheet(), area))
                SetArea(area);
        });
    }

    void InitPath(int id, const std::string& path) {
        Item(id).Send(EM_LIMITTEXT, kMaxPathLength);
        Item(id).SetText(path);
    }

    void BrowseOnClick(int button, int edit, const char* extension, std::string_view filter) {
        OnClick(button, [=, this] {
            const std::string typed = FileNameFromSystem(Item(edit).SystemText()).value_or("");
            if (const auto path = ShowSaveFileDialog(extension, filter, typed))
                Item(edit).SetText(*path);
        });
    }

    // What is typed into the edit, or nothing once the user has been told that it has letters that the code page
    // lacks.
    std::optional<std::string> TypedPath(int edit) const {
        std::optional<std::string> path = UsableFileName(Item(edit).SystemText());
        if (!path)
            Item(edit).Focus();
        return path;
    }

    // The name in the edit with that extension, whatever letters it has.
    void SetDerivedPath(int edit, std::u16string_view from, std::string_view extension) const {
        Item(edit).SetSystemText(WithExtension(from, ToUtf16(extension)));
    }

    void InitCalibrationPath(const std::string& path, const handler_t& on_change) {
        InitPath(IDC_EXPORT_CALIBRATION, path);
        OnChange({IDC_EXPORT_CALIBRATION}, on_change);
        BrowseOnClick(IDC_EXPORT_BROWSE_CALIBRATION, IDC_EXPORT_CALIBRATION, "map",
                      "OziExplorer map (*.map)\0*.map\0"sv);
    }

    std::u16string CalibrationPath() const { return Item(IDC_EXPORT_CALIBRATION).SystemText(); }

    void EnableWhileChecked(int check_box, int first, int second) {
        const auto update = [=, this] { EnableItems({first, second}, Item(check_box).IsChecked()); };
        update();
        OnChange({check_box}, update);
    }

private:
    void SetArea(rect_t area) {
        area_ = area;
        ShowPoint(IDC_EXPORT_SOUTH, IDC_EXPORT_WEST, {area.x0, area.y0});
        ShowPoint(IDC_EXPORT_NORTH, IDC_EXPORT_EAST, {area.x1, area.y1});
        Item(IDC_EXPORT_SIZE).SetTextF("%.1f MB", EstimateMegabytes(map_, area));
    }

    const map_t& map_;
    rect_t& area_;
};

class CImageExportPage final : public CExportPage {
public:
    CImageExportPage(const map_t& map, image_export_choices_t& choices)
        : CExportPage(IDD_IMAGE_EXPORT, map, choices.area), choices_(choices) {}

private:
    void OnInit() override {
        InitArea();
        for (const image_format_t* format : formats_)
            Combo(IDC_EXPORT_FORMAT).Add(format->description, format);
        Combo(IDC_EXPORT_FORMAT).Select(choices_.format);
        InitPath(IDC_EXPORT_IMAGE, choices_.image_path);
        InitCalibrationPath(choices_.calibration_path, [this] { SetImageExportFileName(CalibrationPath()); });
        EnableWhileChecked(IDC_EXPORT_WITH_CALIBRATION, IDC_EXPORT_CALIBRATION, IDC_EXPORT_BROWSE_CALIBRATION);
        OnChange({IDC_EXPORT_FORMAT}, [this] { SetImageExportFileName(Item(IDC_EXPORT_IMAGE).SystemText()); });
        OnClick(IDC_EXPORT_BROWSE_IMAGE, [this] { SaveImageAsDialog(); });
    }

    bool OnNext() override {
        choices_.format = &ChosenFormat();
        choices_.write_calibration = Item(IDC_EXPORT_WITH_CALIBRATION).IsChecked();
        const std::optional<std::string> image = TypedPath(IDC_EXPORT_IMAGE);
        const std::optional<std::string> calibration = !image                       ? std::nullopt
                                                       : choices_.write_calibration ? TypedPath(IDC_EXPORT_CALIBRATION)
                                                                                    : std::string();
        if (!calibration)
            return false;
        choices_.image_path = *image;
        choices_.calibration_path = *calibration;
        return choices_.ConfirmPaths();
    }

    const image_format_t& ChosenFormat() const { return *formats_.at(Combo(IDC_EXPORT_FORMAT).SelectedIndex()); }

    void SetImageExportFileName(std::u16string_view path) {
        SetDerivedPath(IDC_EXPORT_IMAGE, path, ChosenFormat().extension);
    }

    void SaveImageAsDialog() {
        save_dialog_t dialog{.type = static_cast<size_t>(Combo(IDC_EXPORT_FORMAT).SelectedIndex()),
                             .path = FileNameFromSystem(Item(IDC_EXPORT_IMAGE).SystemText()).value_or("")};
        for (const image_format_t* format : formats_) {
            dialog.filter += format->Filter();
            dialog.extensions.push_back(format->extension);
        }
        if (!dialog.Run(Sheet()))
            return;
        Combo(IDC_EXPORT_FORMAT).SelectIndex(static_cast<int>(dialog.type));
        Item(IDC_EXPORT_IMAGE).SetText(dialog.path);
    }

    image_export_choices_t& choices_;
    const std::vector<const image_format_t*> formats_ = ImageExportFormats();
};

class COziExportPage final : public CExportPage {
public:
    COziExportPage(const map_t& map, ozi_export_choices_t& choices)
        : CExportPage(IDD_OZI_EXPORT, map, choices.whole.area), choices_(choices) {}

private:
    void OnInit() override {
        InitArea();
        InitPath(IDC_EXPORT_BITMAP, choices_.whole.bitmap_path);
        InitCalibrationPath(choices_.whole.calibration_path,
                            [this] { SetDerivedPath(IDC_EXPORT_BITMAP, CalibrationPath(), "bmp"); });
        BrowseOnClick(IDC_EXPORT_BROWSE_BITMAP, IDC_EXPORT_BITMAP, "bmp", "Windows bitmap (*.bmp)\0*.bmp\0"sv);
        Item(IDC_EXPORT_COLUMNS).SetInt(choices_.columns);
        Item(IDC_EXPORT_ROWS).SetInt(choices_.rows);
        EnableWhileChecked(IDC_EXPORT_TILED, IDC_EXPORT_COLUMNS, IDC_EXPORT_ROWS);
    }

    bool OnNext() override {
        const std::optional<std::string> bitmap = TypedPath(IDC_EXPORT_BITMAP);
        const std::optional<std::string> calibration = bitmap ? TypedPath(IDC_EXPORT_CALIBRATION) : std::nullopt;
        if (!calibration)
            return false;
        choices_.whole.bitmap_path = *bitmap;
        choices_.whole.calibration_path = *calibration;
        choices_.tiled = Item(IDC_EXPORT_TILED).IsChecked();
        choices_.columns = Item(IDC_EXPORT_COLUMNS).Int().value_or(0);
        choices_.rows = Item(IDC_EXPORT_ROWS).Int().value_or(0);
        if (choices_.tiled && choices_.columns <= 0)
            ShowErrorBox("Invalid number of columns.");
        else if (choices_.tiled && choices_.rows <= 0)
            ShowErrorBox("Invalid number of rows.");
        else
            return choices_.ConfirmPaths();
        return false;
    }

    ozi_export_choices_t& choices_;
};

}  // namespace

bool RunImageExportWizard(const map_t& map, const std::string& title, image_export_choices_t& choices) {
    CImageExportPage page(map, choices);
    return RunWizard(title, {&page}) == wizard_result_t::kFinished;
}

bool RunOziExportWizard(const map_t& map, const std::string& title, ozi_export_choices_t& choices) {
    COziExportPage page(map, choices);
    return RunWizard(title, {&page}) == wizard_result_t::kFinished;
}
