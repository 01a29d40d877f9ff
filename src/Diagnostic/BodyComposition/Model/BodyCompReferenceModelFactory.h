#pragma once
// The abstract factory of the body composition reference models; one
// registered instance.

class BodyCompReferenceModelFactory {
public:
    BodyCompReferenceModelFactory();
    virtual ~BodyCompReferenceModelFactory() = 0;
    BodyCompReferenceModelFactory(const BodyCompReferenceModelFactory&) = delete;
    BodyCompReferenceModelFactory& operator=(const BodyCompReferenceModelFactory&) = delete;

private:
    static BodyCompReferenceModelFactory* fInstance;
};
