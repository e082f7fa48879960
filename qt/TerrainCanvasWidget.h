#pragma once

#include "editor/terrain/TerrainEditor.h"

#include <QImage>
#include <QWidget>

namespace quarnet::qt {

// The terrain editor's canvas: shows the core's pixels, painting again only
// the rectangles that changed, and passes the mouse and the wheel on.
class TerrainCanvasWidget final : public QWidget {
    Q_OBJECT

public:
    explicit TerrainCanvasWidget(terrainedit::TerrainEditor& editor, QWidget* parent = nullptr);

    // Repaints what the core redrew since the last call.
    void copyChanged();
    const QImage& surface() const { return surface_; }

signals:
    // An event was handed to the core: the window shows its new state.
    void handled();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    terrainedit::TerrainEditor& editor_;
    QImage surface_;
    int wheelAngle_ = 0; // eighths of a degree not yet taken as a step
};

} // namespace quarnet::qt
