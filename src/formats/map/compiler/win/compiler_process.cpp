#include "formats/map/compiler/win/compiler_process.h"

#include <shellapi.h>

#include "core/message_boxes.h"
#include "core/paths.h"
#include "platform/files.h"
#include "shell/exception_guard.h"

namespace {

constexpr DWORD kReadSize = 4096;
constexpr UINT kTerminatedExitCode = 1;

}  // namespace

std::shared_ptr<CCompilerProcess> CCompilerProcess::StartCgpsmapper(const std::string& compiler,
                                                                    const compiler_job_t& job) {
    const auto run = std::make_shared<CCompilerProcess>();
    // Our copy of the write end closes on return, so that the pipe breaks when the compiler ends.
    handle_holder_t write_end;
    if (!CreatePipe(run->pipe_.Receive(), write_end.Receive(), nullptr, 0) || !run->Launch(compiler, job, write_end)) {
        ShowErrorBox("Failed to run cGPSmapper.exe\n Error code: %d.", static_cast<int>(GetLastError()));
        return nullptr;
    }
    StartThread([run] { run->CgpsmapperReaderThread(); });
    return run;
}

bool CCompilerProcess::Launch(const std::string& compiler, const compiler_job_t& job, HANDLE output) {
    std::string command_line = job.CommandLine(compiler);
    const std::string folder(PathFolder(FullPath(compiler)));
    STARTUPINFOA startup{
        .cb = sizeof startup,
        .dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES,
        .wShowWindow = SW_HIDE,
        .hStdOutput = output,
        .hStdError = output,
    };
    PROCESS_INFORMATION started{};
    if (!SetHandleInformation(output, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT) ||
        !CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, TRUE, BELOW_NORMAL_PRIORITY_CLASS, nullptr,
                        folder.c_str(), &startup, &started))
        return false;
    const handle_holder_t main_thread(started.hThread);
    process_ = handle_holder_t(started.hProcess);
    return true;
}

void CCompilerProcess::CgpsmapperReaderThread() {
    const DWORD start = GetTickCount();
    char output[kReadSize];
    for (DWORD size = 0; ReadFile(pipe_, output, kReadSize, &size, nullptr);) {
        const std::lock_guard lock(state_lock_);
        if (state_.report.Write({output, size}))
            MessageBeep(MB_OK);
    }
    WaitForSingleObject(process_, INFINITE);
    DWORD exit_code = kTerminatedExitCode;
    GetExitCodeProcess(process_, &exit_code);

    const std::lock_guard lock(state_lock_);
    state_.exit_code = exit_code;
    state_.milliseconds = GetTickCount() - start;
}

CCompilerProcess::state_t CCompilerProcess::State() const {
    const std::lock_guard lock(state_lock_);
    return state_;
}

void CCompilerProcess::Terminate() const {
    TerminateProcess(process_, kTerminatedExitCode);
}

// The shell needs COM, which the main thread has for the life of the program.
bool IsNotExecutable(const std::string& path) {
    SHFILEINFOA info{};
    return SHGetFileInfoA(path.c_str(), 0, &info, sizeof info, SHGFI_EXETYPE) == 0;
}
