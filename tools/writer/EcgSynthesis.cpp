/*
 * Synthesises electrode potentials from a dynamical heart model. A point circles the unit circle
 * at the heart rate. Each of five components is driven by a Gaussian pulse whenever the point's
 * angle passes that component's event angle, then decays. The components, weighted by fixed dipole
 * directions, form a heart vector; this is scaled so that lead II peaks near the wanted R
 * amplitude, then projected onto each electrode's lead vector. Noise, wander and mains go only
 * into the electrodes, the leads come from the clean values, and the R peaks are the samples where
 * the angle crosses zero.
 */
#include "EcgSynthesis.h"

#include <cmath>

namespace quarn::writer {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr int events = 5; // P, Q, R, S, T

// Angles, amplitudes and widths of the five events at 60 beats per minute
// (the paper's Table 1).
constexpr std::array<double, events> kTheta = {-pi / 3, -pi / 12, 0.0, pi / 12, pi / 2};
constexpr std::array<double, events> kA = {1.2, -5.0, 30.0, -7.5, 0.75};
constexpr std::array<double, events> kB = {0.25, 0.1, 0.1, 0.1, 0.4};

// Event dipole directions (x to the left, y downwards, z to the front):
// P and T along the usual frontal axes, Q and S opposite to R's septal and
// basal parts, R along the mean electrical axis.
using Vec = std::array<double, 3>;
const std::array<Vec, events> kDirection = {
    Vec{0.5, 0.83, 0.25}, Vec{-0.6, 0.2, 0.77}, Vec{0.5, 0.8, -0.33}, Vec{-0.3, -0.75, -0.6}, Vec{0.6, 0.7, 0.4}};

// Electrode lead vectors: the limbs on the Einthoven triangle, the chest
// electrodes around the horizontal plane from right-front (V1) to the left
// side (V6).
Vec limb(double pDegrees)
{
    return {std::cos(pDegrees * pi / 180.0), std::sin(pDegrees * pi / 180.0), 0.0};
}
Vec chest(double pDegrees)
{
    return {std::cos(pDegrees * pi / 180.0), 0.15, std::sin(pDegrees * pi / 180.0)};
}

double dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Maps an angle difference into -π to π, so an event is approached from either side of its angle
// with no jump at ±π.
double wrapped(double pAngle) { return std::remainder(pAngle, 2 * pi); }

struct State {
    double x, y;
    std::array<double, events> z;
};

State derivative(const State& s, double omega, const std::array<double, events>& theta,
                 const std::array<double, events>& b)
{
    State d{};
    // alpha pulls the radius towards one, and the rotation runs at omega radians per second: 60
    // bpm gives 2π, one turn each second.
    const double alpha = 1.0 - std::sqrt(s.x * s.x + s.y * s.y);
    d.x = alpha * s.x - omega * s.y;
    d.y = alpha * s.y + omega * s.x;
    const double angle = std::atan2(s.y, s.x);
    for (int i = 0; i < events; ++i) {
        const double dTheta = wrapped(angle - theta[static_cast<std::size_t>(i)]);
        const double width = b[static_cast<std::size_t>(i)];
        // Each component is driven by a Gaussian in the angle distance to its event, of width b,
        // and relaxes back to zero through the -z term.
        d.z[static_cast<std::size_t>(i)] = -kA[static_cast<std::size_t>(i)] * dTheta *
                                               std::exp(-dTheta * dTheta / (2 * width * width)) -
                                           s.z[static_cast<std::size_t>(i)];
    }
    return d;
}

State step(const State& s, const State& d, double h)
{
    State r{s.x + h * d.x, s.y + h * d.y, {}};
    for (int i = 0; i < events; ++i)
        r.z[static_cast<std::size_t>(i)] = s.z[static_cast<std::size_t>(i)] + h * d.z[static_cast<std::size_t>(i)];
    return r;
}

} // namespace

EcgSynthesis synthesiseEcg(const EcgSynthesisSettings& pSettings)
{
    const int lCount = static_cast<int>(std::lround(pSettings.seconds * pSettings.samplingRate));
    const double omega = 2 * pi * pSettings.heartRate / 60.0;
    // Faster hearts narrow the waves and draw P and T towards the QRS.
    const double hrFactor = std::sqrt(pSettings.heartRate / 60.0);
    const double hrFactor2 = std::sqrt(hrFactor);
    const std::array<double, events> theta = {kTheta[0] * hrFactor2, kTheta[1] * hrFactor, kTheta[2],
                                              kTheta[3] * hrFactor, kTheta[4] * hrFactor2};
    std::array<double, events> b{};
    for (int i = 0; i < events; ++i)
        b[static_cast<std::size_t>(i)] = kB[static_cast<std::size_t>(i)] * hrFactor;

    // Integrate with four Runge-Kutta steps per sample, starting half a beat
    // before the first R so the first sample is in a quiet stretch.
    const int lSubsteps = 4;
    // At 500 Hz each substep is 0.5 ms.
    const double h = 1.0 / (pSettings.samplingRate * lSubsteps);
    // Starts at angle -0.9π, about -162°, with all components zero.
    State s{std::cos(-pi * 0.9), std::sin(-pi * 0.9), {}};
    std::vector<std::array<double, events>> lComponents(static_cast<std::size_t>(lCount));
    EcgSynthesis lOut;
    double lPreviousAngle = std::atan2(s.y, s.x);
    for (int n = 0; n < lCount; ++n) {
        // Stored before integrating, so sample 0 is the all-zero starting state.
        lComponents[static_cast<std::size_t>(n)] = s.z;
        for (int k = 0; k < lSubsteps; ++k) {
            const State k1 = derivative(s, omega, theta, b);
            const State k2 = derivative(step(s, k1, h / 2), omega, theta, b);
            const State k3 = derivative(step(s, k2, h / 2), omega, theta, b);
            const State k4 = derivative(step(s, k3, h), omega, theta, b);
            s.x += h / 6 * (k1.x + 2 * k2.x + 2 * k3.x + k4.x);
            s.y += h / 6 * (k1.y + 2 * k2.y + 2 * k3.y + k4.y);
            for (int i = 0; i < events; ++i) {
                const auto j = static_cast<std::size_t>(i);
                s.z[j] += h / 6 * (k1.z[j] + 2 * k2.z[j] + 2 * k3.z[j] + k4.z[j]);
            }
        }
        const double lAngle = std::atan2(s.y, s.x);
        // The angle rises through zero once per turn, at the R event; the wrap from π to -π goes
        // the other way and is not counted.
        if (lPreviousAngle < 0 && lAngle >= 0)
            lOut.rPeaks.push_back(n);
        lPreviousAngle = lAngle;
    }

    // Scale so that the R event gives about the wanted lead II amplitude.
    const Vec lRa = limb(-150), lLa = limb(-30), lLl = limb(90);
    Vec lII{lLl[0] - lRa[0], lLl[1] - lRa[1], lLl[2] - lRa[2]};
    double lPeak = 0;
    for (const auto& lZ : lComponents) {
        double lValue = 0;
        for (int i = 0; i < events; ++i)
            lValue += lZ[static_cast<std::size_t>(i)] * dot(kDirection[static_cast<std::size_t>(i)], lII);
        lPeak = std::max(lPeak, lValue);
    }
    // If no sample of lead II is positive, the scale stays at one.
    const double lScale = lPeak > 0 ? pSettings.rPeakMillivolts / lPeak : 1.0;

    // The order is LL, LA, RA, then V1 to V6; these indices are the capture channels 0 to 8 that
    // EcgSamples writes.
    const std::array<Vec, 9> lElectrodes = {lLl, lLa, lRa, chest(115), chest(94), chest(76), chest(60), chest(30), chest(0)};
    std::mt19937 lRandom(pSettings.seed);
    std::normal_distribution<double> lNoise(0.0, pSettings.noiseMillivolts);
    std::uniform_real_distribution<double> lPhase(0.0, 2 * pi);
    // All phases are drawn first, wander then mains for each channel in turn, before any noise, so
    // the same seed repeats the same signals.
    std::array<double, ecgChannels> lWanderPhase{}, lMainsPhase{};
    for (int c = 0; c < ecgChannels; ++c) {
        lWanderPhase[static_cast<std::size_t>(c)] = lPhase(lRandom);
        lMainsPhase[static_cast<std::size_t>(c)] = lPhase(lRandom);
    }
    for (auto& lChannel : lOut.electrodes)
        lChannel.resize(static_cast<std::size_t>(lCount));
    for (auto& lLead : lOut.leads)
        lLead.resize(static_cast<std::size_t>(lCount));
    for (int n = 0; n < lCount; ++n) {
        const auto at = static_cast<std::size_t>(n);
        const double t = n / pSettings.samplingRate;
        Vec lDipole{};
        for (int i = 0; i < events; ++i)
            for (int k = 0; k < 3; ++k)
                lDipole[static_cast<std::size_t>(k)] += lScale * lComponents[at][static_cast<std::size_t>(i)] *
                                                        kDirection[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)];
        std::array<double, 9> lClean{};
        for (int e = 0; e < 9; ++e)
            lClean[static_cast<std::size_t>(e)] = dot(lDipole, lElectrodes[static_cast<std::size_t>(e)]);
        // Common-mode mains is added equally to all ten electrodes, so it cancels in any
        // difference between two of them.
        const double lCommon = pSettings.mainsMillivolts * std::sin(2 * pi * pSettings.mainsHertz * t);
        for (int c = 0; c < 10; ++c) {
            const auto j = static_cast<std::size_t>(c);
            const double lWander =
                pSettings.wanderMillivolts * std::sin(2 * pi * pSettings.wanderHertz * t + lWanderPhase[j]);
            const double lMains =
                pSettings.mainsDifferential * std::sin(2 * pi * pSettings.mainsHertz * t + lMainsPhase[j]);
            // Channel 9 carries only the common mains: no heart signal, wander, differential mains
            // or noise, and no noise value is drawn for it.
            const double lSignal = c < 9 ? lClean[j] + lWander + lMains + lNoise(lRandom) : 0.0;
            lOut.electrodes[j][at] = lSignal + lCommon;
        }
        const double ra = lClean[2], la = lClean[1], ll = lClean[0];
        lOut.leads[0][at] = la - ra;
        lOut.leads[1][at] = ll - ra;
        lOut.leads[2][at] = ll - la;
        // Leads 3 to 5 are the augmented leads aVR, aVL and aVF, each one electrode measured
        // against the mean of the other two.
        lOut.leads[3][at] = ra - (la + ll) / 2;
        lOut.leads[4][at] = la - (ra + ll) / 2;
        lOut.leads[5][at] = ll - (ra + la) / 2;
        for (int v = 0; v < 6; ++v)
            lOut.leads[static_cast<std::size_t>(6 + v)][at] = lClean[static_cast<std::size_t>(3 + v)];
    }
    return lOut;
}

} // namespace quarn::writer
