/*
 * Builds one JUnit XML document in a string from a list of script outcomes. A first pass counts
 * the outcomes, and the same counts go on both the outer testsuites element and the single
 * testsuite element. A second pass writes one test case per outcome. Every script name and message
 * passes through Xml on its way in.
 */
#include "frontends/headless/junit_report.h"

namespace {

// Text for an attribute or an element: the five markup characters as entities, and the control
// characters XML 1.0 cannot hold at all as '?' (messages already escape what a script held).
std::string Xml(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&apos;";
            break;
        default:
            // The cast to unsigned char keeps UTF-8 bytes of 0x80 and up, which a signed char
            // would see as negative, unchanged. Only bytes below 0x20 other than tab and newline
            // become '?', so "\r" or "\x07" turns into "?".
            escaped += static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' ? '?' : c;
        }
    }
    return escaped;
}

} // namespace

std::string JunitReport(const std::vector<ScriptOutcome>& outcomes) {
    // A script with both an error and failures counts once, as an error, so failures plus errors
    // never exceeds tests. For example, outcomes {error with failures, failures only, passed} give
    // tests=3 failures=1 errors=1.
    size_t failures = 0, errors = 0;
    for (const ScriptOutcome& outcome : outcomes) {
        if (!outcome.Error.empty())
            ++errors;
        else if (!outcome.Failures.empty())
            ++failures;
    }
    const std::string counts = " tests=\"" + std::to_string(outcomes.size()) + "\" failures=\"" +
                               std::to_string(failures) + "\" errors=\"" + std::to_string(errors) +
                               "\"";
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites" + counts + ">\n" +
                      "  <testsuite name=\"kdr7-headless\"" + counts + " skipped=\"0\">\n";
    for (const ScriptOutcome& outcome : outcomes) {
        xml += "    <testcase name=\"" + Xml(outcome.Script) + "\" classname=\"kdr7-headless\"";
        // A passed case closes itself. Any other case can hold an error followed by one failure
        // per failed expectation, because a script can fail expectations and then stop.
        if (outcome.Passed()) {
            xml += "/>\n";
            continue;
        }
        xml += ">\n";
        if (!outcome.Error.empty())
            xml += "      <error message=\"" + Xml(outcome.Error) + "\" type=\"script\">" +
                   Xml(outcome.Error) + "</error>\n";
        for (const std::string& failure : outcome.Failures)
            xml += "      <failure message=\"" + Xml(failure) + "\" type=\"expect\">" +
                   Xml(failure) + "</failure>\n";
        xml += "    </testcase>\n";
    }
    return xml + "  </testsuite>\n</testsuites>\n";
}
