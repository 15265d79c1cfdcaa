#include "Canvas.h"
#include "Jobs.h"

void AddAnimalJobs(std::vector<Job>&) {}
