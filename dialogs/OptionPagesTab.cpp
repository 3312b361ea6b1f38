/*
 * Keeps a checked list of paths and hands the checked ones to the settings. addEntry stores with
 * each entry whether it was the active one, and applyDefaults later goes back to that mark,
 * whatever the user has ticked since. Changes of the list are passed on as checksChanged, after
 * which a listener can ask anyChecked.
 */
#include "dialogs/OptionPagesTab.h"

#include "dialogs/ControlHandlers.h"
#include "dialogs/DesignControls.h"
#include "settings/SettingsWriter.h"
#include "util/widgets/FormLayout.h"

#include <QListWidget>
#include <QPushButton>

#include <cstdint>

namespace {

// Sorted as a user reads paths: without regard to letter case, then by case.
class PageEntry : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    // The list sorts its items through this operator. "a.fig" comes before "B.fig", which a plain
    // comparison would turn round; "A.fig" and "a.fig" tie when folded, and the second comparison
    // puts "A.fig" first, so the order is definite.
    bool operator<(const QListWidgetItem& other) const override
    {
        const int folded = text().compare(other.text(), Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : text() < other.text();
    }
};

}

PagesTab::PagesTab(QWidget* dialog, std::function<void()> printerSetup) : QWidget(dialog)
{
    setObjectName(ElementName("Picture1", 2));
    list_ = new QListWidget(this);
    list_->setObjectName("List31");
    SetTwipsGeometry(list_, 0, 120, 3855, 2790);
    list_->setSortingEnabled(true);
    auto* all = DesignButton(this, ElementName("Command31", 0), "All", {0, 3000, 1095, 375});
    auto* nothing = DesignButton(this, ElementName("Command31", 1), "Nothing", {1200, 3000, 1095, 375});
    auto* setup = DesignButton(this, ElementName("Command31", 2), "Printer Setup...", {2400, 3000, 1455, 375});
    connect(list_, &QListWidget::itemChanged, this, &PagesTab::checksChanged);
    OnClick(all, [this] { checkAll(true); });
    OnClick(nothing, [this] { checkAll(false); });
    OnClick(setup, std::move(printerSetup));
}

void PagesTab::addEntry(const std::string& path, bool active)
{
    auto* entry = new PageEntry(QString::fromStdString(path));
    entry->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    entry->setData(Qt::UserRole, static_cast<std::int32_t>(active ? -1 : 0));
    entry->setCheckState(active ? Qt::Checked : Qt::Unchecked);
    list_->addItem(entry);
    // The check state was set before the entry belonged to the list, so itemChanged did not report
    // it; the signal is sent by hand.
    emit checksChanged();
}

bool PagesTab::anyChecked() const
{
    for (int i = 0; i < list_->count(); ++i) {
        if (list_->item(i)->checkState() == Qt::Checked)
            return true;
    }
    return false;
}

std::vector<std::string> PagesTab::checkedPaths() const
{
    std::vector<std::string> paths;
    for (int i = 0; i < list_->count(); ++i) {
        if (list_->item(i)->checkState() == Qt::Checked)
            paths.push_back(list_->item(i)->text().toStdString());
    }
    return paths;
}

void PagesTab::save(SettingsWriter& writer) const
{
    // The paths and their count in one write, so that the count never
    // names paths that were not stored.
    const auto paths = checkedPaths();
    // With nothing checked, the list of paths is empty and the count is "0".
    writer.put(keys::PrintPaths, paths, {{std::string(keys::PrintPages.key), std::to_string(paths.size())}});
}

void PagesTab::applyDefaults()
{
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem* entry = list_->item(i);
        entry->setCheckState(entry->data(Qt::UserRole).toInt() != 0 ? Qt::Checked : Qt::Unchecked);
    }
}

void PagesTab::checkAll(bool checked)
{
    // The sort order depends on the text alone, so ticking moves no entry and the walk by index
    // reaches each one.
    for (int i = 0; i < list_->count(); ++i)
        list_->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}
