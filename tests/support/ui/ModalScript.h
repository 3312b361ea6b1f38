#pragma once
// Runs a command that shows a modal dialog; the script acts on the dialog
// while it is shown, and a dialog the script leaves open is cancelled.
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

template <class Dialog>
void TriggerWithModal(QAction* action, const std::function<void(Dialog&)>& script)
{
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ran = true;
        script(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    action->trigger();
    EXPECT_TRUE(ran);
}
