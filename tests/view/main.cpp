// The view tests run on a Qt application of their own, as a host that runs one: the view keeps
// it. The offscreen platform needs no display.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "view/view.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform says of each window raised that it cannot raise it.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type == QtFatalMsg) std::abort();
  });
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  if (const char* failure = qvview::Start()) {
    std::fprintf(stderr, "the view did not start: %s\n", failure);
    return 1;
  }
  return RUN_ALL_TESTS();
}
