#include "TerrainCanvasWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cstring>

namespace quarnet::qt {

namespace {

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

void TerrainCanvasWidget::copyChanged()
{
    const RgbImage& image = editor_.image();
    if (surface_.width() != image.width || surface_.height() != image.height) {
        surface_ = QImage(image.width, image.height, QImage::Format_RGB888);
        editor_.takeChangedRects();
        for (int y = 0; y < image.height; ++y)
            std::memcpy(surface_.scanLine(y), &image.pixels[static_cast<std::size_t>(y) * image.width],
                        static_cast<std::size_t>(image.width) * 3);
        update();
        return;
    }
    static_assert(sizeof(Rgb) == 3);
    for (const terrainedit::ScreenRect& r : editor_.takeChangedRects()) {
        for (int y = r.top; y < r.top + r.height; ++y)
            std::memcpy(surface_.scanLine(y) + r.left * 3,
                        &image.pixels[static_cast<std::size_t>(y) * image.width + static_cast<std::size_t>(r.left)],
                        static_cast<std::size_t>(r.width) * 3);
        update(r.left, r.top, r.width, r.height);
    }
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
    const int steps = wheelAngle_ / 120;
    wheelAngle_ %= 120;
    if (steps != 0) {
        const QPoint at = event->position().toPoint();
        editor_.wheel(at.x(), at.y(), steps);
        emit handled();
    }
    event->accept();
}

} // namespace quarnet::qt
