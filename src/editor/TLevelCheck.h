#pragma once
#include <string>

#include "solver/TLevelSolver.h"

// The answer of a check in words, in Windows-1251: language 1 is Russian, any other English.
// A cancelled check has no answer.
std::string CheckAnswer(const TSolverResult& result, int language);
