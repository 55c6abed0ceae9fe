#pragma once

// Frame timings and the JSON report of a run (--report).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class FrameStats {
public:
    explicit FrameStats(int expectedFrames) {
        _ms.reserve(expectedFrames > 0 ? size_t(expectedFrames) : 1024);
    }
    void Add(double milliseconds) { _ms.push_back(milliseconds); }
    int Count() const { return static_cast<int>(_ms.size()); }
    // The q-quantile (0..1) of the recorded frame times, nearest rank; 0 when empty.
    double Quantile(double q) const;
    double Max() const;

private:
    std::vector<double> _ms;
};

// The planet of a planet-mode run as its last frame left it (masses in cells, people in millions).
struct PlanetReport {
    std::string name;
    float mass = 0.0f;
    float fullMass = 0.0f;
    float temperature = 0.0f;
    int population = 0;
    int killed = 0;
    bool dead = false;
    int chunks = 0;
};

struct RunReport {
    int frames = 0;
    double p50 = 0, p99 = 0, max = 0;
    int errors = 0;
    int warnings = 0;
    int objects = 0;
    std::string scene;
    int scriptFailures = 0;
    std::optional<PlanetReport> planet;  // only when the run ended in planet mode
    int weaponsFired = 0;                // shots counted by the weapon controller this run
    int liveDebris = 0;                  // debris pieces alive at the end
};

// Writes the report as JSON; false (logged) when the file cannot be written.
bool WriteReport(const std::string& path, const RunReport& report);

// CPU time used by this thread, in milliseconds.
double ThreadCpuMilliseconds();
