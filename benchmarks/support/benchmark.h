// How a benchmark is written. Each one runs in a process of its own, times itself, and reports its figures beside
// those of a peer that is measured in the same run:
//
//     BENCHMARK(LoadCity) {
//         const std::string path = Workload("city") + "city.mp";
//         Report("load city.mp", BestSeconds([&] { ... }), PeerG(), 0.5);
//     }
#pragma once

#include <functional>
#include <string>

#define BENCHMARK(name)                                               \
    static void Benchmark##name();                                    \
    static const bool k##name = AddBenchmark(#name, Benchmark##name); \
    static void Benchmark##name()

bool AddBenchmark(const char* name, void (*run)());

// The folder, ending in a backslash, with the files of `tools/make-workload WHAT --scale SCALE`. They are kept.
std::string Workload(const char* what, double scale = 1);
// An emptied folder for output, ending in a backslash.
std::string ScratchFolder();
// Runs a Linux shell command in the folder, as to derive another input from a workload.
void RunShell(const std::string& folder, const std::string& command);

struct peer_t {
    std::string name;
    double value = 0;
};

// The best time of a Linux shell command in the folder; measured once in a run of ./bench.
peer_t TimePeer(const char* name, const std::string& folder, const std::string& command);
// GDAL reading the 200,000 objects of the city.
peer_t PeerG();

double Seconds(const std::function<void()>& work);
// The best of three runs; `prepare` comes before each and is not timed.
double BestSeconds(const std::function<void()>& work, const std::function<void()>& prepare = {});
// What the process has allocated and touched.
double MegabytesInUse();

// The figure may be at most `limit` times the peer's.
void Report(const std::string& what, double value, const peer_t& peer, double limit, const char* unit = "s");
// Four times the input may take at most six times as long. `seconds_at` gets the workload's scale: 0.25, then 1.
void ReportScaling(const std::string& what, const std::function<double(double scale)>& seconds_at);

// Ends the benchmark as failed: a figure for work that was not done is worthless.
void Require(bool condition, const char* what);
