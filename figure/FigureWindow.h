#pragma once
// frmFigure: one open figure, its picture box picMain lying behind the
// window's client area.
#include <QWidget>

#include <string>

namespace platform { class PictureBox; }

class FigureWindow : public QWidget {
    Q_OBJECT
public:
    explicit FigureWindow(QWidget* parent = nullptr);

    platform::PictureBox& picMain() const { return *picMain_; }

    const std::string& Path() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }
    bool Closed() const { return closed_; }
    void setClosed(bool closed) { closed_ = closed; }

    // The window's slot in the figure registry (its Tag).
    int tag() const { return tag_; }
    void setTag(int slot) { tag_ = slot; }

signals:
    // The window was closed; it stays alive for the next figure of its slot.
    void unloaded(FigureWindow* window);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    platform::PictureBox* picMain_;
    std::string path_;
    bool closed_ = true;
    int tag_ = -1;
};
