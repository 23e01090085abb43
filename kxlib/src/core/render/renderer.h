#pragma once
// TRenderer: the drawing singleton every visible part uses, in front of the
// OpenGL display handler.
//
// First cut: the singleton's life cycle.

class TRenderer {
public:
    static TRenderer* GetInstance();
    // Releases the renderer and its display handler; the next GetInstance
    // makes a new one.
    static void ShutDown();

private:
    TRenderer() = default;
    static TRenderer* mInstance;
};
