// A reference to a selectable that knows when it is gone: it reads as null once the selectable is
// destroyed or on its way out, so selection and pointer state never reach a freed element.
#pragma once

#include "engine/Lifetime.h"

namespace Kel::Engine {

class Selectable;

class SelectableRef {
public:
    SelectableRef() = default;
    // Null makes an empty reference.
    explicit SelectableRef(Selectable* selectable);

    Selectable* Get() const;

private:
    Selectable* selectable_ = nullptr;
    LifetimeWatch watch_;
};

}  // namespace Kel::Engine
