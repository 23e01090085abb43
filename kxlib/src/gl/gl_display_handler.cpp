#include "gl/gl_display_handler.h"

TGLDisplayHandler* TGLDisplayHandler::mInstance = nullptr;

TGLDisplayHandler* TGLDisplayHandler::GetInstance()
{
    if (!mInstance)
        mInstance = new TGLDisplayHandler();
    return mInstance;
}

void TGLDisplayHandler::ShutDown()
{
    delete mInstance;
    mInstance = nullptr;
}

void TGLDisplayHandler::RebuildDisplay()
{
}
