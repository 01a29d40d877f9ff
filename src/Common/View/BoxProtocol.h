#pragma once
// What the four box bases share. A box is a composite control designed like
// a form: each designed box class builds its own controls and binds their
// events in its constructor (its form description), base classes first, and
// the class being built then completes the creation, which fires OnCreate
// once every control exists and before that class's own members are set:
//
//   TMyBox::TMyBox(QWidget* pOwner, quarn::BoxStage pStage)
//       : TBox(pOwner, quarn::BoxStage::Base)
//   {
//       ... controls and bindings ...
//       formRead();
//       completeCreation(pStage);
//       ... own members ...
//   }
//
// A box class derived from a designed box passes BoxStage::Base to it. A class
// that completes its creation without any description read is refused with
// "Resource for <class> is not found.".

#include "Common/View/NotifyEvent.h"
#include <QString>

#include <functional>
#include <stdexcept>

class QObject;
class QWidget;

namespace quarn {

enum class BoxStage { Complete, Base };

class EResNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BoxProtocol {
public:
    NotifyEvent OnCreate;  // once, after the controls of every description exist
    NotifyEvent OnDestroy; // at the start of destruction

    BoxProtocol(const BoxProtocol&) = delete;
    BoxProtocol& operator=(const BoxProtocol&) = delete;

protected:
    explicit BoxProtocol(QWidget& pSelf) : fSelf(pSelf) {}
    ~BoxProtocol() = default;

    void formRead() { ++fDescriptions; }
    void completeCreation(BoxStage pStage);
    // Run first by each box base's destructor.
    void destroying();

private:
    QWidget& fSelf;
    int fDescriptions = 0;
    bool fDestroyed = false;
};

} // namespace quarn
