// The outcome of many scripts as JUnit XML, the test report every CI system shows: one test case
// per script, a <failure> per failed expectation, an <error> for a script that could not run to
// its end (a wrong line, a file that cannot be read or written).
#pragma once
#include <string>
#include <vector>

struct ScriptOutcome {
    std::string Script;                // as named on the command line
    std::vector<std::string> Failures; // "line N: expected ..."
    std::string Error;                 // empty when the script ran to its end
    bool Passed() const { return Failures.empty() && Error.empty(); }
};

std::string JunitReport(const std::vector<ScriptOutcome>& outcomes);
