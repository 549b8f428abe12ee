// Files, peers and printing are left to tools/run-benchmarks, which answers each request with a line.
#include "support/benchmark.h"

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <limits>
#include <map>

namespace {

constexpr int kRuns = 3;
constexpr double kSmallScale = 0.25;
constexpr double kScalingLimit = 6;
constexpr double kMegabyte = 1 << 20;

std::map<std::string, void (*)()>& Benchmarks() {
    static std::map<std::string, void (*)()> benchmarks;
    return benchmarks;
}

template <typename... Words>
std::string Ask(const char* verb, const Words&... words) {
    std::cout << '@' << verb;
    ((std::cout << '\t' << words), ...);
    std::cout << std::endl;
    std::string answer;
    Require(static_cast<bool>(std::getline(std::cin, answer)), "an answer from tools/run-benchmarks");
    return answer;
}

}  // namespace

bool AddBenchmark(const char* name, void (*run)()) {
    return Benchmarks().emplace(name, run).second;
}

std::string Workload(const char* what, double scale) {
    return Ask("workload", what, scale) + '\\';
}

std::string ScratchFolder() {
    return Ask("scratch") + '\\';
}

void RunShell(const std::string& folder, const std::string& command) {
    Ask("shell", folder, command);
}

peer_t TimePeer(const char* name, const std::string& folder, const std::string& command) {
    return {name, std::stod(Ask("peer", folder, command))};
}

peer_t PeerG() {
    return TimePeer("G", Workload("city"), "ogr2ogr -f Memory x city.csv -oo KEEP_GEOM_COLUMNS=NO");
}

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double BestSeconds(const std::function<void()>& work, const std::function<void()>& prepare) {
    double best = std::numeric_limits<double>::infinity();
    for (int run = 0; run < kRuns; ++run) {
        if (prepare)
            prepare();
        best = std::min(best, Seconds(work));
    }
    return best;
}

double MegabytesInUse() {
    PROCESS_MEMORY_COUNTERS counters;
    Require(GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters), "the memory counters");
    return static_cast<double>(counters.PagefileUsage) / kMegabyte;
}

void Report(const std::string& what, double value, const peer_t& peer, double limit, const char* unit) {
    Ask("report", what, value, unit, peer.name, peer.value, limit);
}

void ReportScaling(const std::string& what, const std::function<double(double scale)>& seconds_at) {
    const peer_t quarter{"a quarter", seconds_at(kSmallScale)};
    Report(what, seconds_at(1), quarter, kScalingLimit);
}

void Require(bool condition, const char* what) {
    if (condition)
        return;
    std::cout << "expected: " << what << std::endl;
    // Windows and threads of the editor may be up, so no destructor may run.
    TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
}

// Runs the named benchmark, or lists the names.
int main(int argc, char** argv) {
    if (argc > 1) {
        Benchmarks().at(argv[1])();
        return 0;
    }
    for (const auto& [name, run] : Benchmarks())
        std::cout << name << '\n';
}
