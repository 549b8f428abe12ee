// What the load thread does: it reads the files of one Open or Add, each into a private map, and has the main thread
// put them into the document.
#pragma once

#include <string>
#include <vector>

// With its terminator. A longer path would be cut by the file dialogs and the recent list, and then name another file.
constexpr size_t kMaxPathSize = 260;

class load_request_t {
public:
    // With `replace` the first map becomes the document, which must have been closed; without, it joins the document.
    load_request_t(const std::vector<std::string>& paths, bool replace);

    // True when something has come into the document. Reports through the log, and shows it after a failure.
    bool Run() const;

private:
    std::vector<std::string> paths_;  // Full, and each once.
    bool replace_;
};
