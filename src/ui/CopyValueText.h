#pragma once
// A label that repeats another one: each time its object is shown, `currentText` takes the
// text `source` has at that moment (a window showing the money of the heads-up display).

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/render/Text.h"

namespace mi {

class CopyValueText : public Component {
public:
    Ref<TextLabel> source;
    Ref<TextLabel> currentText;

    void OnEnable() override;
};

}  // namespace mi
