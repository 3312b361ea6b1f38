#pragma once
// frmAbout: on four pages of a tab strip, the program's identity with a link
// to its home page ("Version"), facts about the computer with a launcher for
// the system information program ("System"), a live view of memory
// ("Memory"), and removing the settings file and quitting ("Uninstall").
// Made anew for each showing; the page last shown is kept in the settings
// file.
#include <QDialog>

#include <array>

class QIcon;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabBar;
class QTimer;

namespace platform { class HostSource; }

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    // The Memory page is refreshed about as often as the classic system
    // timer ticked.
    static constexpr int RefreshMilliseconds = 55;

    // Loads the dialog: its layout fitted to the font and centred, every page
    // filled from the host's facts, the page of "About"/"SelectedTab" shown.
    explicit AboutDialog(const platform::HostSource& host, QWidget* parent = nullptr);
    ~AboutDialog() override;

    // The picture of the Version page: the main window's icon.
    void setIcon(const QIcon& icon);
    // The selected tab, 1 to 4.
    int selectedTab() const;

    QTabBar* tbsAbout;
    std::array<QWidget*, 4> picAbout{};
    QPushButton* cmdOK;
    QTimer* tmrSysInfo;
    // Version
    QLabel* picIcon;
    QLabel* lblAppTitle;
    QLabel* lblAppVersion;
    QLabel* lblAppDescription;
    QLabel* lblAppURL;
    QLabel* lblAppComments;
    QLabel* lblWinVersion;
    // System: the caption (0) and the value (1) of each row
    std::array<QLabel*, 2> lblCPU{}, lblResolution{}, lblColors{}, lblMouse{}, lblNetwork{}, lblLanguage{},
        lblKeyboard{};
    QPushButton* cmdMSInfo;
    // Memory
    std::array<QLabel*, 2> lblMemory{};
    std::array<QLabel*, 3> lblMemorySlide{};
    std::array<QProgressBar*, 3> pgbMemory{};
    // Uninstall
    std::array<QLabel*, 3> lblUninstall{};

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildVersionPage(QWidget* page);
    void buildSystemPage(QWidget* page);
    void buildMemoryPage(QWidget* page);
    void buildUninstallPage(QWidget* page);
    void fillVersionPage();
    void fillSystemPage();
    void fillUninstallPage();
    void fitLabels();
    void refreshMemory();
    void tabChanged();
    void okClicked();
    void uninstall();
    void homePageClicked();
    void msInfoClicked();

    const platform::HostSource& host_;
    bool escapeCloses_ = true;
};
