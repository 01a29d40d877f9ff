#pragma once
// Holds the storage strategy of the waveform that derives from it. A copy of
// the waveform gets a clone of the strategy, a moved waveform takes it over,
// and either way the strategy serves the waveform it now belongs to.

#include "Common/Model/Source.h"

#include <memory>
#include <utility>

template <class Owner, class Strategy>
class StorageStrategyHolder {
protected:
    StorageStrategyHolder() = default;
    StorageStrategyHolder(const StorageStrategyHolder& pOther) : fStrategy(pOther.cloned()) { serveOwner(); }
    StorageStrategyHolder(StorageStrategyHolder&& pOther) noexcept : fStrategy(std::move(pOther.fStrategy))
    {
        serveOwner();
    }
    StorageStrategyHolder& operator=(const StorageStrategyHolder& pOther)
    {
        fStrategy = pOther.cloned();
        serveOwner();
        return *this;
    }
    StorageStrategyHolder& operator=(StorageStrategyHolder&& pOther) noexcept
    {
        fStrategy = std::move(pOther.fStrategy);
        serveOwner();
        return *this;
    }
    ~StorageStrategyHolder() = default;

    // Reads a record's samples: the storage code, then what the strategy
    // pMake makes for the code reads into the owner by pRead; that strategy
    // is not kept. A code without a strategy makes the source invalid.
    void readSamples(Source& pSource, std::unique_ptr<Strategy> (*pMake)(unsigned char, Owner&),
                     void (Strategy::*pRead)(Source&) = &Strategy::read)
    {
        const auto lCode = static_cast<unsigned char>(pSource.readInt() & 0xFF);
        if (!pSource.valid())
            return;
        const std::unique_ptr<Strategy> lStrategy = pMake(lCode, static_cast<Owner&>(*this));
        if (!lStrategy) {
            pSource.invalidate();
            return;
        }
        ((*lStrategy).*pRead)(pSource);
    }

    std::unique_ptr<Strategy> fStrategy;

private:
    std::unique_ptr<Strategy> cloned() const { return fStrategy ? fStrategy->clone() : nullptr; }
    // Takes the owner's address only: in a copy or move the owner is still
    // being constructed.
    void serveOwner()
    {
        if (fStrategy)
            fStrategy->rebind(static_cast<Owner&>(*this));
    }
};
