// The display panel: an OpenGL context on a native child window set into the black panel, the
// frame buffer drawn into it in palette colours, and the start-up messages when OpenGL cannot
// be had.
#pragma once
#include <QObject>

class QOpenGLContext;
class QWidget;
class QWindow;

class DisplayView : public QObject {
  public:
    // Sets the display surface into panel and creates its context (a message box says so when
    // that fails; the panel then stays black).
    explicit DisplayView(QWidget* panel);
    // Releases the context and the texture.
    ~DisplayView() override;

    // The instrument's current frame onto the back buffer, then onto the screen.
    void Present();
    void Swap();
    // The last presented frame drawn again, as after the panel was covered.
    void Repaint();
    // The viewport and projection for the surface's pixel density.
    void FitToPanel();

    QWindow* Surface() const { return SurfaceWindow; }
    QWidget* Container() const { return SurfaceContainer; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateDisplayContext();
    void ReleaseDisplayContext();
    void PlaceDisplay();
    void MakeCurrent();
    void PrepareToDraw();
    void UploadFrame();
    void DrawFrameTexture();
    void ShowPanelAgain();

    QWidget* Panel;
    QWindow* SurfaceWindow;
    QWidget* SurfaceContainer; // holds SurfaceWindow inside Panel
    QOpenGLContext* RenderContext = nullptr;
    bool ContextReady = false;  // a context exists and is current: GL calls have an effect
    unsigned Texture = 0;       // holds the last presented frame
    double ProjectionRatio = 0; // device pixel ratio the viewport was set for
};
