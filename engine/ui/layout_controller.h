#pragma once

namespace engine {

class Component;

// A component that places rectangles. While it is enabled the UI runs it in every layout
// pass (at the start of the frame and again before drawing, after the canvases are fitted to
// the screen): layout groups first, then what reads their sizes (scroll views), so what Update
// changed is placed before it is drawn.
class LayoutController {
public:
    enum class Phase { Layout, Scroll };

    virtual ~LayoutController() = default;
    virtual Phase layoutPhase() const { return Phase::Layout; }
    virtual void SetLayout() = 0;

protected:
    // Called from the component's OnEnable and OnDisable.
    static void Register(Component& component);
    static void Unregister(Component& component);
};

}  // namespace engine
