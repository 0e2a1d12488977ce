#include "QuarnKit/Legality/LegalityReport.h"

#include <algorithm>

namespace quarn {

std::string_view caseName(LegalityIssue::Severity severity)
{
  return severity == LegalityIssue::Severity::error ? "error" : "warning";
}

std::string LegalityIssue::id() const
{
  std::string result(caseName(severity));
  result += '-';
  result += message;
  return result;
}

bool LegalityReport::hasErrors() const
{
  return std::any_of(issues.begin(), issues.end(), [](const LegalityIssue& issue) {
    return issue.severity == LegalityIssue::Severity::error;
  });
}

} // namespace quarn
