#pragma once
// The main window's status bar: two owner-drawn panels, the credit line on the left and the
// connection state on the right, with hints and a click that dials or hangs up.

#include <QColor>
#include <QWidget>
#include <functional>

namespace telmora {

class StatusBar1 : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLeftPanelWidth = 350;

    explicit StatusBar1(QWidget* parent = nullptr);

    // Where the connection state comes from: the monitor's Online and the LAN/proxy flag.
    std::function<bool()> online = [] { return false; };
    std::function<bool()> lanShown = [] { return false; };
    // A dial is under way: the right panel's hint says so, and a click waits for it.
    std::function<bool()> dialing = [] { return false; };
    // The live figures added under the right-hand hint while online (empty: none).
    std::function<QString()> liveFigures = [] { return QString(); };

    // The two panels: the credit line on the left, the connection state on the right.
    enum class Panel { Credit, Connection };
    // The panel the mouse was last over.
    Panel lastPanel() const { return lastPanel_; }

    QString panelText(Panel panel) const;
    QColor panelColor(Panel panel) const;
    // The left edge of a centred text, the division truncating towards zero.
    static int centredLeft(int panelLeft, int panelWidth, int textWidth) {
        return panelLeft + (panelWidth - textWidth) / 2;
    }

    void mouseMovedTo(int x);  // sb1MouseMove
    // The hint of the panel the mouse was last over, as the state reads now.
    void refreshHint();

signals:
    void clicked();  // sb1Click

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect panelRect(Panel panel) const;

    Panel lastPanel_ = Panel::Credit;
};

}  // namespace telmora
