/*
 * Holds an impedance value with its resistance and reactance parts; it can only be copied or read
 * from a Source, not built from values.
 */
#pragma once

#include "Common/Model/Reactance.h"
#include "Common/Model/Resistance.h"

// Impedance in ohms (float64), then its resistance and reactance (26 bytes).
class Impedance {
public:
    Impedance(const Impedance& pOther) = default;
    explicit Impedance(Source& pSource);
    Impedance& operator=(const Impedance& pOther) = default;

    void write(Sink& pSink) const;
    double value() const { return fImpedance; }
    const Resistance& resistance() const { return fResistance; }
    const Reactance& reactance() const { return fReactance; }

private:
    // Reordering these members changes what the Source constructor reads first, so stored files
    // would no longer match write.
    double fImpedance;
    Resistance fResistance;
    Reactance fReactance;
};
