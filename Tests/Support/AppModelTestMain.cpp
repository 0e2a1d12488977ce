#include <gtest/gtest.h>

#include <QCoreApplication>

// Model-layer tests need a QCoreApplication for the event loop and signals; no widgets.
int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
