/*
 * Shows a TerrainEditor's image in a resizable widget and feeds the editor the pointer, wheel and
 * size changes. After each one it emits handled(). copyChanged then repaints only the rectangles
 * the editor reports as changed, or the whole widget when the editor's pixel buffer has moved or
 * changed size.
 */
#include "TerrainCanvasWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>


namespace quarnet::qt {

namespace {

// Other mouse buttons give nothing, so press and release events for them are dropped.
std::optional<terrainedit::PointerButton> pointerButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return terrainedit::PointerButton::left;
    case Qt::MiddleButton:
        return terrainedit::PointerButton::middle;
    case Qt::RightButton:
        return terrainedit::PointerButton::right;
    default:
        return std::nullopt;
    }
}

} // namespace

TerrainCanvasWidget::TerrainCanvasWidget(terrainedit::TerrainEditor& editor, QWidget* parent)
    : QWidget(parent), editor_(editor)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(64, 64);
}

// The surface is a QImage over the editor's buffer. When that buffer's address or size no longer
// matches, the view is made again and the whole widget repainted. An empty buffer gives a null
// image.
void TerrainCanvasWidget::copyChanged()
{
    // The surface shows the core's own pixels, without a copy of them: only
    // the changed rectangles are painted again.
    static_assert(sizeof(Rgb) == 3);
    const RgbImage& image = editor_.image();
    const auto* pixels = reinterpret_cast<const uchar*>(image.pixels.data());
    if (surface_.constBits() != pixels || surface_.width() != image.width || surface_.height() != image.height) {
        surface_ = image.pixels.empty() ? QImage()
                                        : QImage(pixels, image.width, image.height, image.width * 3, QImage::Format_RGB888);
        // Taken only to empty the list, since the full update already covers those rectangles.
        editor_.takeChangedRects();
        update();
        return;
    }
    for (const terrainedit::ScreenRect& r : editor_.takeChangedRects())
        update(r.left, r.top, r.width, r.height);
}

void TerrainCanvasWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), surface_, event->rect());
}

void TerrainCanvasWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    editor_.resize(width(), height());
    emit handled();
}

void TerrainCanvasWidget::mousePressEvent(QMouseEvent* event)
{
    if (const auto button = pointerButton(event->button())) {
        const QPoint at = event->position().toPoint();
        // The Alt state is passed as a yes-or-no flag.
        editor_.pointerPressed(at.x(), at.y(), *button, event->modifiers() & Qt::AltModifier);
        emit handled();
    }
}

void TerrainCanvasWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    editor_.pointerMoved(at.x(), at.y());
    emit handled();
}

void TerrainCanvasWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (const auto button = pointerButton(event->button())) {
        const QPoint at = event->position().toPoint();
        editor_.pointerReleased(at.x(), at.y(), *button);
        emit handled();
    }
}

void TerrainCanvasWidget::wheelEvent(QWheelEvent* event)
{
    // A notch is 120 eighths of a degree; a touchpad gives smaller parts.
    wheelAngle_ += event->angleDelta().y();
    // Part notches carry over between events. Three events of 40 give 0, 0, then 1 step, leaving
    // 0. Division truncates toward zero, so -200 gives -1 step and leaves -80.
    const int steps = wheelAngle_ / 120;
    wheelAngle_ %= 120;
    if (steps != 0) {
        const QPoint at = event->position().toPoint();
        editor_.wheel(at.x(), at.y(), steps);
        emit handled();
    }
    // Accepted even when no whole step was reached.
    event->accept();
}

} // namespace quarnet::qt
