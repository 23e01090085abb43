#pragma once
// WindowClass<Self, Factory, Base>: a game window class's identity, written
// once. A window class derives from WindowClass<itself, its factory, its
// base> and holds `static constexpr const char* TYPE_NAME`; it then has
//   - ClassId: its factory `Factory` (the class's XDynamicCreate, through
//     which a description creates it by name), registered on first use;
//   - GetTypeName: Self::TYPE_NAME;
//   - IsKindOf: its own id, then whatever Base answers.
// A layer between that adds no identity of its own (SceneScreen,
// PaintingScene) simply leaves Base's IsKindOf to answer.

#include "core/window/window.h"

namespace torvik_interactive {

template <class Self, TWindow* (*Factory)(), class Base>
class WindowClass : public Base {
public:
    static TClassId ClassId()
    {
        static const TClassId id = TWindow::RegisterFactory(Factory);
        return id;
    }
    const char* GetTypeName() const override { return Self::TYPE_NAME; }
    bool IsKindOf(TClassId id) const override { return id == ClassId() || Base::IsKindOf(id); }
};

} // namespace torvik_interactive
