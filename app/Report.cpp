/*
 * Gathers the frame times of a run, reduces them to quantiles, and writes the finished RunReport
 * as indented JSON. The quantiles reach the report as plain numbers, so writing doesn't need the
 * samples. A separate clock reads the CPU time of the calling thread, which does not advance while
 * that thread sleeps.
 */
#include "app/Report.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

double FrameStats::Quantile(double q) const {
    if (_ms.empty()) return 0.0;
    std::vector<double> sorted = _ms;
    std::sort(sorted.begin(), sorted.end());
    // With 10 samples, 0.5 gives rank 5 (index 4) and 0.99 gives ceil(9.9) = 10 (index 9). The
    // clamp lifts the rank 0 of q = 0 to the smallest sample.
    const size_t rank = static_cast<size_t>(std::ceil(q * double(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

double FrameStats::Max() const { return _ms.empty() ? 0.0 : *std::max_element(_ms.begin(), _ms.end()); }

bool WriteReport(const std::string& path, const RunReport& r) {
    nlohmann::json j;
    j["frames"] = r.frames;
    j["frame_ms"] = {{"p50", r.p50}, {"p99", r.p99}, {"max", r.max}};
    j["errors"] = r.errors;
    j["warnings"] = r.warnings;
    j["objects"] = r.objects;
    j["scene"] = r.scene;
    j["script_failures"] = r.scriptFailures;
    j["weapons_fired"] = r.weaponsFired;
    j["debris"] = r.liveDebris;
    // Without a planet the key is left out entirely, not written as null.
    if (const std::optional<PlanetReport>& p = r.planet) {
        j["planet"] = {{"name", p->name},
                       {"mass", p->mass},
                       {"fullMass", p->fullMass},
                       {"temperature", p->temperature},
                       {"population", p->population},
                       {"killed", p->killed},
                       {"dead", p->dead},
                       {"chunks", p->chunks}};
    }
    std::ofstream out(path);
    out << j.dump(2) << "\n";
    // A failed open also leaves the stream in a failed state, so this one test covers both opening
    // and writing.
    if (!out) {
        engine::Log::Error("cannot write the report to '" + path + "'");
        return false;
    }
    return true;
}

double ThreadCpuMilliseconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1.0e6;
}
