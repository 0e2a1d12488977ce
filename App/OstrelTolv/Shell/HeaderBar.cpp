#include "OstrelTolv/Shell/HeaderBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include "OstrelTolv/Shell/ShellDesign.h"

namespace ostrel {

HeaderBar::HeaderBar(HeaderActions actions, QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("header"));
  setFixedHeight(64);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(20, 8, 20, 8);
  row->setSpacing(8);
  auto* title = new QLabel(QStringLiteral("Ostrel Tolv"), this);
  QFont font = title->font();
  font.setPixelSize(20);
  font.setWeight(QFont::DemiBold);
  title->setFont(font);
  QPalette palette = title->palette();
  palette.setColor(QPalette::WindowText, ShellDesign::gold());
  title->setPalette(palette);
  row->addWidget(title);
  row->addStretch(1);

  const auto add = [&](const char* id, const char* label, std::function<void()> action,
                       std::function<bool(const HeaderFlags&)> shown) {
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("header.act-") + QLatin1String(id));
    button->setText(QString::fromUtf8(label));
    button->setToolTip(QString::fromUtf8(label));
    button->setAccessibleName(QString::fromUtf8(label));
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    QPalette tilePalette = button->palette();
    tilePalette.setColor(QPalette::ButtonText, ShellDesign::textSecondary());
    button->setPalette(tilePalette);
    connect(button, &QToolButton::clicked, this, [action = std::move(action)] {
      if (action)
        action();
    });
    row->addWidget(button);
    tiles_.push_back({button, std::move(shown)});
  };
  add("guides", "Mechanics Guides", actions.guidesAction, [](const HeaderFlags& f) { return f.showsGuides; });
  add("movedex", "Move Dex", actions.moveDexAction, [](const HeaderFlags& f) { return f.showsMoveDex; });
  add("locationdex", "Location Dex", actions.locationDexAction,
      [](const HeaderFlags& f) { return f.showsLocationDex; });
  add("trainers", "Trainers", actions.trainersAction, [](const HeaderFlags& f) { return f.showsTrainers; });
  add("events", "Special Events", actions.eventsAction, [](const HeaderFlags& f) { return f.showsEvents; });
  add("compare", "Compare Versions", actions.compareAction,
      [](const HeaderFlags& f) { return f.showsCompare; });
  add("evtrain", "EV Training Spots", actions.evTrainingAction,
      [](const HeaderFlags& f) { return f.showsEVTraining; });
  add("add", "Add Pokémon", actions.addAction,
      [](const HeaderFlags& f) { return f.showsSaveActions && f.showsAdd; });
  add("share", "Export Save", actions.exportAction, [](const HeaderFlags& f) { return f.showsSaveActions; });
  add("settings", "Settings", actions.settingsAction, [](const HeaderFlags&) { return true; });
  add("info", "What's New", actions.infoAction, [](const HeaderFlags&) { return true; });
  setFlags(flags_);
}

void HeaderBar::setFlags(const HeaderFlags& flags)
{
  flags_ = flags;
  for (const Tile& tile : tiles_)
    tile.button->setVisible(tile.shown(flags));
}

void HeaderBar::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setPen(QPen(ShellDesign::hairline(), 1));
  painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}

} // namespace ostrel
