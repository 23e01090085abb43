#pragma once
// TGLDisplayHandler: the OpenGL back end behind TRenderer, a singleton.
//
// First cut: the life cycle the platform drives.

class TGLDisplayHandler {
public:
    static TGLDisplayHandler* GetInstance();
    static void ShutDown();

    // Recreates every GL object after the context or display changed.
    void RebuildDisplay();
    bool IsFullscreen() const { return mFullscreen; }

private:
    TGLDisplayHandler() = default;
    static TGLDisplayHandler* mInstance;
    bool mFullscreen = false;
};
