#pragma once
// The published equations behind the lean body mass, total body water and
// basal metabolic rate. Arguments: height in centimetres, impedance and
// reactance in ohms, weight in kilograms, age in whole years, sex 1 male and
// 0 female. A model holds nothing but the sex of its last evaluation.

#include "Common/Model/CharString.h"

#include <cstdint>

class Sink;

class BodyCompReferenceModel {
public:
    virtual ~BodyCompReferenceModel() = default;
    virtual void write(Sink& pSink) const = 0;
    virtual CharString name() const = 0;

protected:
    BodyCompReferenceModel() = default;

    std::uint8_t fSex = 0;
};

class LeanBodyMass_ReferenceModel : public BodyCompReferenceModel {
public:
    void write(Sink&) const override {}
    CharString name() const override { return CharString(""); }
    // Kilograms.
    virtual double evaluate(double pHeight, double pImpedance, double pWeight, double pAge, double pReactance,
                            std::uint8_t pSex);
};

class TotalBodyWater_ReferenceModel : public BodyCompReferenceModel {
public:
    void write(Sink&) const override {}
    CharString name() const override { return CharString(""); }
    virtual double evaluate() { return 0.0; }
};

class BasalMetabolicRate_ReferenceModel : public BodyCompReferenceModel {
public:
    void write(Sink&) const override {}
    CharString name() const override { return CharString(""); }
    // Kilocalories per day.
    virtual double evaluate(double pHeight, double pWeight, double pAge, std::uint8_t pSex);
};

class Segal1988_ReferenceModel : public LeanBodyMass_ReferenceModel {
public:
    void write(Sink& pSink) const override;
    CharString name() const override;
    double evaluate(double pHeight, double pImpedance, double pWeight, double pAge, double pReactance,
                    std::uint8_t pSex) override;
};

class Lukaski1987_ReferenceModel : public LeanBodyMass_ReferenceModel {
public:
    CharString name() const override;
    double evaluate(double pHeight, double pImpedance, double pWeight, double pAge, double pReactance,
                    std::uint8_t pSex) override;
};

// Its equation lives in the gender constants of the calculations.
class Kushner1986_ReferenceModel : public TotalBodyWater_ReferenceModel {
public:
    void write(Sink& pSink) const override;
    CharString name() const override;
};

class HarrisBenedict1919_ReferenceModel : public BasalMetabolicRate_ReferenceModel {
public:
    void write(Sink& pSink) const override;
    CharString name() const override;
    double evaluate(double pHeight, double pWeight, double pAge, std::uint8_t pSex) override;
};
