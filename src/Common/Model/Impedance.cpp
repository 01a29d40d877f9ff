#include "Common/Model/Impedance.h"

#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

// Members are read in declaration order: impedance, resistance, reactance.
Impedance::Impedance(Source& pSource) : fImpedance(pSource.readDouble()), fResistance(pSource), fReactance(pSource) {}

void Impedance::write(Sink& pSink) const
{
    pSink.writeDouble(fImpedance);
    fResistance.write(pSink);
    fReactance.write(pSink);
}
