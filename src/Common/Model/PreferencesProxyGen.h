#pragma once
// The default preferences of one kind of test, kept by one registered proxy
// that loads them from, and stores them to, a persistent store of its choice.
// Callers use the static operations only:
//
//   const BodyCompositionPreferencesData& lDefaults = BodyCompositionPreferencesProxy::value();
//   BodyCompositionPreferencesProxy::setValue(lEdited);
//   BodyCompositionPreferencesProxy::store();
//
// An implementation derives from the instance class, registers itself by
// being constructed (once, at start-up), fills the cache in doLoad (from its
// store, or with the class's defaults when nothing is stored) and writes it
// in doStore:
//
//   using BodyCompositionPreferencesProxy = PreferencesProxyGen<BodyCompositionPreferencesData>;
//   class FileBodyCompositionPreferencesProxy : public BodyCompositionPreferencesProxy {
//       bool doLoad() override { cache(readFromFile()); return true; }
//       bool doStore() override { return writeToFile(*cached()); }
//   };
//
// Two kinds over the same preferences class (the resting and the stress ECG)
// tell themselves apart by the tag, each with its own registered proxy.

#include "Common/Model/Assertion.h"

#include <memory>

template <class T, class Tag = T>
class PreferencesProxyGen {
public:
    virtual ~PreferencesProxyGen()
    {
        if (fInstance == this)
            fInstance = nullptr;
    }
    PreferencesProxyGen(const PreferencesProxyGen&) = delete;
    PreferencesProxyGen& operator=(const PreferencesProxyGen&) = delete;

    // The cached defaults, loaded on first use.
    static T& value()
    {
        PreferencesProxyGen& lProxy = instance();
        if (!lProxy.fValue && (!lProxy.doLoad() || !lProxy.fValue))
            quarn::assertionFailed("PreferencesProxyGen::value() could not load the preferences from persistent store",
                                   "PreferencesProxyGen", __LINE__);
        return *lProxy.fValue;
    }

    static void setValue(const T& pValue) { instance().cache(pValue); }

    static bool store() { return instance().doStore(); }

protected:
    PreferencesProxyGen()
    {
        QUARN_ASSERT(fInstance == nullptr, "fInstance == NULL", "PreferencesProxyGen");
        fInstance = this;
    }

    // Writes the cache to the store; callers do not read the answer.
    virtual bool doStore() = 0;
    // Fills the cache from the store; false when it could not.
    virtual bool doLoad() = 0;

    // Replaces the cache with a copy of pValue.
    void cache(const T& pValue) { fValue = std::make_unique<T>(pValue); }
    // Null until loaded or set.
    const T* cached() const { return fValue.get(); }

private:
    static PreferencesProxyGen& instance()
    {
        QUARN_ASSERT(fInstance, "fInstance", "PreferencesProxyGen");
        return *fInstance;
    }

    static inline PreferencesProxyGen* fInstance = nullptr;
    std::unique_ptr<T> fValue;
};
