// The objects through which a client changes its cursors and paths.
#pragma once

#include "automation/overlays.h"

// Any number of them may stand for one overlay. Once that is deleted, all their members fail.
com_ptr_t<ICursor> WrapOverlay(const std::shared_ptr<overlay_cursor_t>& cursor);
com_ptr_t<IPath> WrapOverlay(const std::shared_ptr<overlay_path_t>& path);
