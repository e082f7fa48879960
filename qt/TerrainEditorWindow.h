#pragma once

#include "editor/terrain/TerrainEditor.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace quarnet::qt {

class TerrainCanvasWidget;

// The terrain editor's window (地形编辑窗口): its tools, the legend, the
// canvas with its scrollbars and the status line, over the core. Closing it
// hides it: it reopens where and as large as it was.
class TerrainEditorWindow final : public QWidget {
    Q_OBJECT

public:
    explicit TerrainEditorWindow(terrainedit::TerrainEditor& editor, QWidget* parent = nullptr);

    TerrainCanvasWidget& canvas() const { return *canvas_; }
    const terrainedit::TerrainEditor& editor() const { return editor_; }
    // Shows the core's state in the controls and copies its changed pixels.
    void refresh();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool takeKey(QKeyEvent* event);

    terrainedit::TerrainEditor& editor_;
    TerrainCanvasWidget* canvas_ = nullptr;
    QPushButton* brush_ = nullptr;
    QPushButton* rectangle_ = nullptr;
    QPushButton* fill_ = nullptr;
    QCheckBox* contiguous_ = nullptr;
    QCheckBox* round_ = nullptr;
    QComboBox* brushWidth_ = nullptr;
    QListWidget* legend_ = nullptr;
    QPushButton* writeAll_ = nullptr;
    QPushButton* discard_ = nullptr;
    QScrollBar* horizontal_ = nullptr;
    QScrollBar* vertical_ = nullptr;
    QLabel* status_ = nullptr;
    bool refreshing_ = false;
};

} // namespace quarnet::qt
