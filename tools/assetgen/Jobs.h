#pragma once
#include <functional>
#include <vector>

// Independent pieces of generation; main runs them on a few threads. Each job
// is deterministic on its own, so the order they run in changes nothing.
using Job = std::function<void()>;

void AddSoundJobs(std::vector<Job>& jobs);
void AddUiJobs(std::vector<Job>& jobs);
void AddStoreJobs(std::vector<Job>& jobs);
void AddAnimalJobs(std::vector<Job>& jobs);
void AddExtraJobs(std::vector<Job>& jobs);
void AddGroundEnemyJobs(std::vector<Job>& jobs);
void AddAirAndHazardEnemyJobs(std::vector<Job>& jobs);
