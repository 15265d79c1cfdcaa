#include "Canvas.h"
#include "Jobs.h"

void AddUiJobs(std::vector<Job>&) {}
