#include "editing/attachment_actions.h"

#include "core/format.h"
#include "editing/undo.h"

namespace {

class CDeleteAttachmentAction : public CExchangeAction {
public:
    explicit CDeleteAttachmentAction(file_ref_t& file) : file_(file) {}

    std::string GetName() const override { return Format("detach [%s]", file_.path.CStr()); }
    bool Execute() override {
        std::swap(file_.removed, removed_);
        return true;
    }

private:
    file_ref_t& file_;
    bool removed_ = true;
};

class CMoveImageAction : public CExchangeAction {
public:
    CMoveImageAction(image_t& image, point_t by)
        : image_(image),
          bounds_{image.bounds.x0 + by.x, image.bounds.y0 + by.y, image.bounds.x1 + by.x, image.bounds.y1 + by.y},
          offset_{image.offset.x + by.x, image.offset.y + by.y} {}

    std::string GetName() const override { return "move image"; }
    bool Execute() override {
        std::swap(image_.bounds, bounds_);
        std::swap(image_.offset, offset_);
        return true;
    }

private:
    image_t& image_;
    rect_t bounds_;
    point_t offset_;
};

}  // namespace

bool DetachAttachment(file_ref_t& file) {
    return PerformAction<CDeleteAttachmentAction>(file);
}

void MoveImage(image_t& image, point_t offset) {
    PerformAction<CMoveImageAction>(image, offset);
}
