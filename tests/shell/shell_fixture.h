#pragma once
// A main window with its settings and swap files in a temporary folder, and a messenger
// that records what the program says and answers for the user.
#include "canvas/DocumentWindow.h"
#include "recording_messenger.h"
#include "scripted_dialogs.h"
#include "shell/Startup.h"
#include "shell/commands/CommandList.h"
#include "shell/window/MainWindow.h"
#include "test_support.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace brevora::test {

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        paths.settingsFile = QString::fromStdString(dir.file("Brevora.conf"));
        paths.swapFolder = QString::fromStdString(dir.file("cache"));
        paths.helpFile = QString::fromStdString(dir.file("help/index.html"));
        form = createMainWindow(paths);
        form->setMessenger(&ui);
        form->resize(1000, 700);
        form->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // Nobody is asked on the way out.
        for (DocumentWindow* c : form->children())
            c->setModified(false);
        form.reset();
    }

    DocumentWindow* newDoc(int w = 640, int h = 480)
    {
        DocumentWindow* c = form->newDocument(w, h, {}, 0);
        QApplication::processEvents();
        return c;
    }

    bool enabled(const char* name) const;
    QString text(const char* name) const;

    TempDir dir;
    AppPaths paths;
    RecordingMessenger ui;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> form;
};

} // namespace brevora::test
