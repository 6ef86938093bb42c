#pragma once
// The Qt application every GUI test program runs in (offscreen), created once before the
// first test. Include this header in one source file of the test program.
#include "model/ObjectId.h"

#include <QApplication>
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace brevora::test {

class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        static int argc = 1;
        static char name[] = "brevora-test";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        setMessagePump([] { QCoreApplication::processEvents(); });
    }
    void TearDown() override
    {
        setMessagePump(nullptr);
        delete app_;
        app_ = nullptr;
    }

private:
    QApplication* app_ = nullptr;
};

inline ::testing::Environment* const kGuiEnvironment =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

} // namespace brevora::test
