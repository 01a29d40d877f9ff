#pragma once
// The registry of per-test form factories, by test type. It owns them.

#include "Common/Model/DiagnosticTestsEnum.h"
#include "Main/DiagnosticTestFormFactoryABC.h"

#include <cstdint>
#include <map>
#include <memory>

class DiagnosticTestFormFactories {
public:
    DiagnosticTestFormFactories();
    ~DiagnosticTestFormFactories();
    DiagnosticTestFormFactories(const DiagnosticTestFormFactories&) = delete;
    DiagnosticTestFormFactories& operator=(const DiagnosticTestFormFactories&) = delete;

    static DiagnosticTestFormFactories& instance();

    // The factory of that type; a type without one shows the not-implemented
    // message and raises DiagnosticTestNotImplementedYet.
    DiagnosticTestFormFactoryABC& factory(DiagnosticTestsEnum pTestType);
    // Enters a factory under its own test type, replacing any entry there.
    void registerFactory(std::unique_ptr<DiagnosticTestFormFactoryABC> pFactory);
    bool hasFactory(DiagnosticTestsEnum pTestType) const;

private:
    static DiagnosticTestFormFactories* fInstance;
    // Keyed by the type byte, so the map runs in ascending type order.
    std::map<std::int8_t, std::unique_ptr<DiagnosticTestFormFactoryABC>> fFactories;
};

namespace quarn {
// Creates and enters the factories of the test types the program shows.
void registerStandardFormFactories(DiagnosticTestFormFactories& pFactories);
} // namespace quarn
