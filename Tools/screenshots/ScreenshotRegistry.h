#pragma once

#include <functional>
#include <vector>

#include <QSize>
#include <QString>
#include <QWidget>

#include "QuarnKit/Core/ByteIO.h"

namespace ostrel::screenshots {

// One picture: a file name (area and state in lower case, without extension), the window size and a
// function that builds the widget to render.
struct Scene {
  QString name;
  QSize size;
  std::function<QWidget*()> make;
};

std::vector<Scene>& scenes();

struct Registration {
  Registration(const QString& name, QSize size, std::function<QWidget*()> make)
  {
    scenes().push_back({name, size, std::move(make)});
  }
};

// A save image some scenes open, written to a folder by "--write-saves" so that the application can be used
// with it on a display.
struct SampleSave {
  QString fileName;
  std::function<quarn::Bytes()> make;
};

std::vector<SampleSave>& sampleSaves();

struct SampleSaveRegistration {
  SampleSaveRegistration(const QString& fileName, std::function<quarn::Bytes()> make)
  {
    sampleSaves().push_back({fileName, std::move(make)});
  }
};

} // namespace ostrel::screenshots

#define OSTREL_SCREENSHOT_CONCAT_(a, b) a##b
#define OSTREL_SCREENSHOT_CONCAT(a, b) OSTREL_SCREENSHOT_CONCAT_(a, b)
// Registers a scene: OSTREL_SCREENSHOT("settings", QSize(1440, 900), [] { return new SettingsView; });
#define OSTREL_SCREENSHOT(name, size, make)                                                                  \
  static const ::ostrel::screenshots::Registration OSTREL_SCREENSHOT_CONCAT(                                 \
      screenshotRegistration_, __COUNTER__)(QStringLiteral(name), size, make)
// Registers a save image: OSTREL_SAMPLE_SAVE("Red.sav", [] { return gen1Save(5); });
#define OSTREL_SAMPLE_SAVE(fileName, make)                                                                    \
  static const ::ostrel::screenshots::SampleSaveRegistration OSTREL_SCREENSHOT_CONCAT(                         \
      sampleSaveRegistration_, __COUNTER__)(QStringLiteral(fileName), make)
