#include "editing/attachment_actions.h"

#include "core/document.h"
#include "core/format.h"
#include "editing/undo.h"

namespace {

class CDeleteAttachmentAction : public CEditAction {
public:
    explicit CDeleteAttachmentAction(file_ref_t& file) : file_(file), path_(file.path) {}

    std::string GetName() const override { return Format("detach [%s]", path_.CStr()); }
    bool Execute() override {
        content_ = file_.Detach();
        file_.removed = true;
        return true;
    }
    void Undo() override {
        file_.Restore(std::move(content_));
        file_.removed = false;
    }

private:
    file_ref_t& file_;
    fstring path_;  // The shell that stays in the map has none.
    std::unique_ptr<file_ref_t> content_;
};

class CMoveImageAction : public CEditAction {
public:
    CMoveImageAction(image_t& image, point_t by)
        : image_(image), by_(by), old_bounds_(image.bounds), old_offset_(image.offset) {}

    std::string GetName() const override { return "move image"; }
    bool Execute() override {
        image_.MoveBy(by_);
        g_Map.bbox.ExtendByRect(image_.bounds);
        return true;
    }
    // Moving it back would not be exact in single precision.
    void Undo() override {
        image_.bounds = old_bounds_;
        image_.offset = old_offset_;
    }

private:
    image_t& image_;
    point_t by_;
    rect_t old_bounds_;
    point_t old_offset_;
};

}  // namespace

bool DetachAttachment(file_ref_t& file) {
    return PerformAction<CDeleteAttachmentAction>(file);
}

void MoveImage(image_t& image, point_t offset) {
    PerformAction<CMoveImageAction>(image, offset);
}
