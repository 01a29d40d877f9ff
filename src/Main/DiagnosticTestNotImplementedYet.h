#pragma once
// Raised for a test type that has no form factory. Making one shows the
// message that the feature is not implemented yet; copies show nothing.

class DiagnosticTestNotImplementedYet {
public:
    DiagnosticTestNotImplementedYet();
    DiagnosticTestNotImplementedYet(const DiagnosticTestNotImplementedYet&) = default;
};
