#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QWidget>
#include <QWindow>
#include <GL/gl.h>
#include <GL/glu.h>
#include <cmath>

#include "core/frontend.h"
#include "frontends/common/frame_rgb.h"
#include "frontends/desktop/display_view.h"

namespace {

void ShowMessage(const QString& text) {
    QMessageBox box;
    box.setWindowTitle(QCoreApplication::applicationName());
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

// Lets the tests see the two start-up failures on a machine where OpenGL works:
// KDR7_FAIL_GL=create or KDR7_FAIL_GL=makecurrent.
bool FailureForced(const char* step) {
    return qgetenv("KDR7_FAIL_GL") == step;
}

QSurfaceFormat PanelFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    // Flat pictures only: no depth buffer to allocate or clear.
    format.setDepthBufferSize(0);
    format.setSwapInterval(1);
    return format;
}

} // namespace

DisplayView::DisplayView(QWidget* panel) : Panel(panel) {
    SurfaceWindow = new QWindow;
    SurfaceWindow->setSurfaceType(QSurface::OpenGLSurface);
    // Clicks on the display belong to the window around it, as on the panel they replace.
    SurfaceWindow->setFlag(Qt::WindowTransparentForInput);
    SurfaceContainer = QWidget::createWindowContainer(SurfaceWindow, Panel);
    SurfaceContainer->setGeometry(Panel->rect());
    SurfaceContainer->setFocusPolicy(Qt::NoFocus);
    CreateDisplayContext();
    // Its window keeps no copy of its pixels: exposed again, it is drawn again.
    SurfaceWindow->installEventFilter(this);
}

DisplayView::~DisplayView() {
    SurfaceWindow->removeEventFilter(this);
    ReleaseDisplayContext();
}

bool DisplayView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SurfaceWindow && event->type() == QEvent::Expose) Repaint();
    return false;
}

void DisplayView::CreateDisplayContext() {
    SurfaceWindow->setFormat(PanelFormat());
    SurfaceWindow->create();
    RenderContext = new QOpenGLContext;
    RenderContext->setFormat(PanelFormat());

    const bool created = !FailureForced("create") && RenderContext->create();
    if (!created) ShowMessage(QStringLiteral("Creating Rendering Context failed."));
    // Activating no context at all only leaves none current, which cannot fail: without a
    // context the only message is the first one.
    const bool current =
        !created || (!FailureForced("makecurrent") && RenderContext->makeCurrent(SurfaceWindow));
    if (!current) ShowMessage(QStringLiteral("MakeCurrent of rendering context failed."));

    // Without a current context every drawing call would have no effect: skip them all and
    // let the panel show its own black.
    ContextReady = created && current;
    if (!ContextReady) SurfaceContainer->hide();
    if (ContextReady) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

// Where the display sits on the panel, in device pixels. At one device pixel per window pixel,
// frame row r lies on panel row r + 1 and column c on panel column c: the panel's top row and
// its last column stay black.
//
// At other densities every display pixel becomes an s x s block of device pixels, s the largest
// whole number not above the density, centred where the full-size display would lie. The
// display is a pixel-art screen: with whole blocks every pixel has the same size and every
// device pixel its exact palette colour, so screenshots equal the instrument's frames at any
// scale. Filling the fractional size instead (1.5 device pixels per pixel) makes pixels 1 or 2
// device pixels wide; smoothing that (sharp-bilinear) gives them equal size but invents blended
// colours at every edge. At 1.25x and 1.5x the display therefore shows a little smaller than
// the bezel's window, inside a black border.
void DisplayView::PlaceDisplay() {
    const qreal ratio = SurfaceWindow->devicePixelRatio();
    const int scale = qMax(1, int(std::floor(ratio + 1e-6)));
    const int panelHeight = int(std::lround(Panel->height() * ratio));
    const int width = DisplayWidth * scale;
    const int height = DisplayHeight * scale;
    const int left = int(std::lround((DisplayWidth * ratio - width) / 2));
    const int top = int(std::lround(ratio + (DisplayHeight * ratio - height) / 2));
    glViewport(left, panelHeight - top - height, width, height); // OpenGL counts from the bottom
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0.0, DisplayWidth, DisplayHeight, 0.0); // y down: frame row 0 at the top
    glMatrixMode(GL_MODELVIEW);
    ProjectionRatio = ratio;
}

void DisplayView::FitToPanel() {
    if (!ContextReady) return;
    MakeCurrent();
    PlaceDisplay();
}

void DisplayView::MakeCurrent() {
    if (QOpenGLContext::currentContext() != RenderContext)
        RenderContext->makeCurrent(SurfaceWindow);
}

// Current, and placed again if the window has moved to a screen of another density.
void DisplayView::PrepareToDraw() {
    MakeCurrent();
    if (SurfaceWindow->devicePixelRatio() != ProjectionRatio) PlaceDisplay();
}

// The frame into the texture, which keeps it for repainting the panel after "Off".
void DisplayView::UploadFrame() {
    static uint32_t pixels[DisplayWidth * DisplayHeight];
    ExpandFrameToRgba(DisplayPixels(), pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (Texture == 0) {
        GLuint name = 0;
        glGenTextures(1, &name);
        Texture = name;
        glBindTexture(GL_TEXTURE_2D, Texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Bytes in the order the texture stores them: the driver copies without converting.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, DisplayWidth, DisplayHeight, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, pixels);
    } else {
        glBindTexture(GL_TEXTURE_2D, Texture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, DisplayWidth, DisplayHeight, GL_RGBA,
                        GL_UNSIGNED_BYTE, pixels);
    }
}

// The panel black, then the texture's frame as one quad over the display's place. Nearest
// sampling at a whole scale keeps every pixel its exact palette colour.
void DisplayView::DrawFrameTexture() {
    glClear(GL_COLOR_BUFFER_BIT);
    if (Texture == 0) return; // nothing presented yet: the panel stays black
    glLoadIdentity();
    glBindTexture(GL_TEXTURE_2D, Texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glTexCoord2f(0.f, 0.f);
    glVertex2i(0, 0);
    glTexCoord2f(1.f, 0.f);
    glVertex2i(DisplayWidth, 0);
    glTexCoord2f(1.f, 1.f);
    glVertex2i(DisplayWidth, DisplayHeight);
    glTexCoord2f(0.f, 1.f);
    glVertex2i(0, DisplayHeight);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

void DisplayView::Present() {
    if (!ContextReady) return;
    PrepareToDraw();
    UploadFrame();
    DrawFrameTexture();
    glFlush();
}

void DisplayView::Swap() {
    if (!ContextReady || !SurfaceWindow->isExposed()) return;
    RenderContext->swapBuffers(SurfaceWindow);
}

// The panel's window keeps no copy of its pixels: once another window has lain over it, it
// must be drawn again. The last presented frame is still in the texture (none: black).
void DisplayView::ShowPanelAgain() {
    PrepareToDraw();
    DrawFrameTexture();
    glFlush();
    Swap();
}

// Drawn again at once even while the instrument runs: a modal dialog opened from the run loop
// holds the next frame for as long as it is open. Events are handled only between a frame's
// swap and the next frame's steps, so the texture then holds the frame last shown.
void DisplayView::Repaint() {
    if (!ContextReady || !SurfaceWindow->isExposed()) return;
    ShowPanelAgain();
}

void DisplayView::ReleaseDisplayContext() {
    if (!RenderContext) return;
    if (ContextReady && RenderContext->makeCurrent(SurfaceWindow) && Texture != 0) {
        const GLuint name = Texture;
        glDeleteTextures(1, &name);
        Texture = 0;
    }
    RenderContext->doneCurrent();
    delete RenderContext;
    RenderContext = nullptr;
    ContextReady = false;
}
