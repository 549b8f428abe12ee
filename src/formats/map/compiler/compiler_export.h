// Export to IMG: the saved text map is handed to the map compiler that the user has installed.
#pragma once

#include <string>

#include "formats/map/map_loader.h"

class CGPSMapperExport : public CMapSaver {
public:
    bool CanSave(const map_t& map) const override;
    bool Save(IOutput* output, const std::string& path, map_t& map) override;
};

struct compiler_job_t {
    std::string source;
    std::string target;
    bool points_only = false;

    std::string CommandLine(const std::string& compiler) const;
};

// Lets the user choose and run the compiler. The Windows half implements it.
void RunCompilerDialog(const compiler_job_t& job);

// Tells the user how a run has ended by itself.
void ReportCompilerExit(uint32_t exit_code, uint32_t milliseconds);
