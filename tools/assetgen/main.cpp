// assetgen <output folder>
// Draws the game's art and synthesises its sounds. Output is deterministic.
#include <atomic>
#include <cstdio>
#include <thread>

#include "Jobs.h"
#include "Output.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen <output folder>\n");
        return 2;
    }
    Output::SetRoot(argv[1]);
    std::vector<Job> jobs;
    AddSoundJobs(jobs);
    AddUiJobs(jobs);
    AddAnimalJobs(jobs);

    std::atomic<size_t> next{0};
    unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < n; ++i)
        threads.emplace_back([&] {
            for (size_t j; (j = next++) < jobs.size();) jobs[j]();
        });
    for (auto& t : threads) t.join();
    std::printf("assetgen: %zu files in %s\n", Output::Written().size(), argv[1]);
    return 0;
}
