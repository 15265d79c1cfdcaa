// assetgen <output folder> [--list FILE]
// Draws the game's art and synthesises its sounds. Output is deterministic.
// --list writes the relative paths of every generated file, one a line.
#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

#include "Jobs.h"
#include "Output.h"

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--list") == 0)) {
        std::fprintf(stderr, "usage: assetgen <output folder> [--list FILE]\n");
        return 2;
    }
    Output::SetRoot(argv[1]);
    std::vector<Job> jobs;
    AddSoundJobs(jobs);
    AddUiJobs(jobs);
    AddStoreJobs(jobs);
    AddAnimalJobs(jobs);
    AddExtraJobs(jobs);
    AddGroundEnemyJobs(jobs);
    AddAirAndHazardEnemyJobs(jobs);

    std::atomic<size_t> next{0};
    unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < n; ++i)
        threads.emplace_back([&] {
            for (size_t j; (j = next++) < jobs.size();) jobs[j]();
        });
    for (auto& t : threads) t.join();
    std::vector<std::string> written = Output::Written();
    if (argc == 4) {
        FILE* f = std::fopen(argv[3], "w");
        if (!f) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", argv[3]);
            return 1;
        }
        for (const std::string& rel : written) std::fprintf(f, "%s\n", rel.c_str());
        std::fclose(f);
    }
    std::printf("assetgen: %zu files in %s\n", written.size(), argv[1]);
    return 0;
}
