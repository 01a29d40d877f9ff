#pragma once
// Synthetic electrode potentials of a beating heart, for ECG sample files.
//
// The heart's electrical activity follows the dynamical model of McSharry,
// Clifford, Tarassenko and Smith (IEEE Trans Biomed Eng 50(3), 2003): a
// point circles the unit limit cycle once per RR interval, and each of the
// P, Q, R, S and T events pushes a trajectory coordinate up or down as the
// point passes its angle (a Gaussian of amplitude a, width b). Here each
// event drives its own component, and the components form a cardiac dipole
// with a direction per event; the dipole is projected onto the limb and
// chest electrodes (the Wilson terminal of the three limbs is 0).

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace quarn::writer {

// Sample order of the device's input channels.
inline constexpr int ecgChannels = 11;

struct EcgSynthesisSettings {
    double heartRate = 75.0;       // beats per minute
    double samplingRate = 500.0;   // Hz
    double seconds = 10.0;
    double rPeakMillivolts = 1.2;  // lead II R amplitude, roughly
    double wanderMillivolts = 0.1; // respiration baseline wander, per electrode
    double wanderHertz = 0.25;
    double mainsHertz = 50.0;
    double mainsMillivolts = 0.3;        // common to every electrode
    double mainsDifferential = 0.02;     // seen in the leads
    double noiseMillivolts = 0.01;       // white, per electrode
    std::uint32_t seed = 2003;
};

// Electrode potentials in millivolts, channel by channel: 0 left leg,
// 1 left arm, 2 right arm, 3..8 chest 1..6, 9 reference (the Wilson
// terminal plus the common-mode signals), 10 empty (the caller adds the
// calibration voltage to channel 9). Leads I..V6 of the same moments
// without noise, wander or mains: the ground truth.
struct EcgSynthesis {
    std::array<std::vector<double>, ecgChannels> electrodes;
    std::array<std::vector<double>, 12> leads;
    // Sample index of every R peak.
    std::vector<int> rPeaks;
};

EcgSynthesis synthesiseEcg(const EcgSynthesisSettings& pSettings);

} // namespace quarn::writer
