#include "core/output.h"

#include "core/format.h"
#include "core/paths.h"

namespace {

// Names are taken by another running editor, or were left by one that was killed.
constexpr int kMaxTemporaryNames = 1000;

}  // namespace

CAtomicFile::CAtomicFile(std::string path) : path_(std::move(path)) {
    // A move would replace even a file that the user has protected from writing.
    if (PathFileName(path_).empty() || (FileExists(path_) && !IsFileWritable(path_)))
        return;
    for (int number = 0; number < kMaxTemporaryNames; ++number) {
        const std::string candidate = JoinPath(PathFolder(path_), Format("~kv%d.tmp", number));
        file_ = file_t::CreateNew(candidate);
        if (file_.IsOpen())
            temporary_path_ = candidate;
        if (file_.IsOpen() || !FileExists(candidate))
            return;
    }
}

CAtomicFile::~CAtomicFile() {
    file_ = {};
    if (!temporary_path_.empty())
        RemoveFile(temporary_path_);
}

bool CAtomicFile::Write(std::string_view bytes) {
    failed_ = failed_ || !file_.Write(bytes);
    return !failed_;
}

bool CAtomicFile::Seek(uint32_t position) {
    failed_ = failed_ || !file_.Seek(position);
    return !failed_;
}

bool CAtomicFile::Commit() {
    if (failed_ || !file_.SyncAndClose())
        return false;
    name_refused_ = !MoveFileOver(temporary_path_, path_);
    if (name_refused_)
        return false;
    temporary_path_.clear();
    return true;
}

bool CMemoryOutput::Write(std::string_view bytes) {
    bytes_.resize(std::max(bytes_.size(), position_));
    bytes_.replace(position_, bytes.size(), bytes);
    position_ += bytes.size();
    return true;
}

bool CMemoryOutput::Seek(uint32_t position) {
    position_ = position;
    return true;
}
