#include "core/render/renderer.h"

#include "gl/gl_display_handler.h"

TRenderer* TRenderer::mInstance = nullptr;

TRenderer* TRenderer::GetInstance()
{
    if (!mInstance)
        mInstance = new TRenderer();
    return mInstance;
}

void TRenderer::ShutDown()
{
    delete mInstance;
    mInstance = nullptr;
    TGLDisplayHandler::ShutDown();
}
