// A run of the compiler: a hidden process, and a thread that collects its output. The thread touches no window and
// shares the ownership of what it writes to, so nobody has to wait for it.
#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include "formats/map/compiler/compiler_export.h"
#include "formats/map/compiler/compiler_report.h"
#include "platform/win/handle.h"

class CCompilerProcess {
public:
    struct state_t {
        compiler_report_t report;
        std::optional<DWORD> exit_code;  // Once the process has ended and all its output is in the report.
        DWORD milliseconds = 0;
    };

    // Null, after telling the user, when the compiler cannot be started.
    static std::shared_ptr<CCompilerProcess> StartCgpsmapper(const std::string& compiler, const compiler_job_t& job);

    state_t State() const;
    void Terminate() const;

private:
    bool Launch(const std::string& compiler, const compiler_job_t& job, HANDLE output);
    void CgpsmapperReaderThread();

    handle_holder_t process_;
    handle_holder_t pipe_;
    mutable std::mutex state_lock_;
    state_t state_;
};

bool IsNotExecutable(const std::string& path);
