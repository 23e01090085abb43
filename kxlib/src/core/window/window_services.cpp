/*
 * Connects the window system's two service interfaces to the engine's singletons and looks up
 * label texts for windows. The platform adapter tests for an instance on every call and falls back
 * to false, 0, null or an empty string, while the renderer adapter forwards unchecked and so needs
 * a TRenderer to exist first. Neither adapter keeps state, so one shared object of each is enough.
 */
#include "core/window/window_services.h"

#include "core/platform/platform.h"
#include "core/render/renderer.h"
#include "core/render/text_graphic.h"
#include "core/render/texture.h"
#include "core/render/vertex.h"
#include "core/window/window_manager.h"
#include "core/xml/string_table.h"

namespace {

// Every call finds the platform afresh: the window manager outlives neither
// the platform nor its parts, but it is built before the platform is.
class TEnginePlatform : public TWindowPlatform {
public:
    unsigned Timer() override { return Platform() ? Platform()->Timer() : 0; }
    bool IsForeground() override { return Platform() && Platform()->IsForeground(); }
    bool IsFullscreen() override { return Platform() && Platform()->IsFullscreen(); }
    bool GetDisplayReady() override { return Platform() && Platform()->GetDisplayReady(); }
    int GetCursorMode() override { return Platform() ? Platform()->GetCursorMode() : 0; }
    // The exit code passed on is always 0; without a platform the request is dropped.
    void Exit() override
    {
        if (Platform())
            Platform()->Exit(0);
    }
    TTaskList* GetTaskList() override { return Platform() ? Platform()->GetTaskList() : nullptr; }
    TStringTable* GetStringTable() override { return Platform() ? Platform()->GetStringTable() : nullptr; }
    str StringFromClipboard() override { return Platform() ? Platform()->StringFromClipboard() : str(); }
    void OpenBrowser(const char* url) override
    {
        if (Platform())
            Platform()->OpenBrowser(url);
    }

private:
    static TPlatform* Platform() { return TPlatform::GetInstance(); }
};

// Fetches the renderer singleton anew for each call, so no pointer to it is held between frames.
// Pushes and pops go straight to the renderer's own stacks, and the caller has to pair them.
class TEngineRenderer : public TWindowRenderer {
public:
    bool BeginDraw(bool copyFront) override { return Renderer()->BeginDraw(copyFront); }
    void EndDraw(bool present) override { Renderer()->EndDraw(present); }
    void PushViewport(const TRect& rect) override { Renderer()->PushViewport(rect); }
    void PopViewport() override { Renderer()->PopViewport(); }
    void GetViewport(TRect* rect) override { Renderer()->GetViewport(rect); }
    void PushClippingRectangle(const TURect& rect) override { Renderer()->PushClippingRectangle(rect); }
    void PopClippingRectangle() override { Renderer()->PopClippingRectangle(); }
    TURect GetClippingRectangle() override { return Renderer()->GetClippingRectangle(); }
    void FillRect(const TURect& rect, const TColor& colour) override { Renderer()->FillRect(rect, colour); }
    void DrawText(TTextGraphic& text, const TRect& rect, float scale, int lineGap, float alpha) override
    {
        // The pass object has to stay in scope until the drawing call returns, since its lifetime
        // bounds the 2D pass.
        TBegin2d pass;
        text.Draw(rect, scale, lineGap, alpha);
    }
    void DrawSprite(const std::shared_ptr<TTexture>& texture, const TDrawSpec& spec) override
    {
        TBegin2d pass;
        texture->DrawSprite(spec);
    }
    void DrawTriangles(const std::shared_ptr<TTexture>& texture, TTransformedLitVert* vertices,
                       unsigned count) override
    {
        TBegin2d pass;
        TRenderer* renderer = Renderer();
        // Blend mode, cull mode and texture are renderer state that the draw call picks up, so
        // they are set before it. They are not put back afterwards.
        renderer->SetBlendMode(TRenderer::kBlendNormal);
        renderer->SetCullMode(TRenderer::kCullNone);
        renderer->SetTexture(texture);
        // The count is of vertices, not triangles: a list takes three for each triangle, so a quad
        // made of two needs 6.
        TVertexSet set(vertices, count);
        renderer->DrawVertices(TRenderer::kDrawTriangles, set);
    }

private:
    static TRenderer* Renderer() { return TRenderer::GetInstance(); }
};

} // namespace

TWindowPlatform* TWindowPlatform::Engine()
{
    // Built on the first call and kept until the program ends; callers share it and must not
    // delete it.
    static TEnginePlatform platform;
    return &platform;
}

TWindowRenderer* TWindowRenderer::Engine()
{
    static TEngineRenderer renderer;
    return &renderer;
}

str KxWindowString(str label, unsigned n, const str* args)
{
    // Asks the manager's platform, not the engine's directly, so a manager that was handed another
    // platform also gets its texts from there.
    TWindowManager* manager = TWindowManager::GetInstance();
    TStringTable* table = manager ? manager->GetPlatform()->GetStringTable() : nullptr;
    return table ? table->GetString(label, n, args) : str("#####");
}
