#include "OstrelTolv/Shell/SettingsView.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "OstrelTolv/Design/Art.h"
#include "OstrelTolv/Design/BronzeSegmented.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Desktop/DesktopServices.h"
#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Platform/SettingsKeys.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/Shell/BuildInfo.h"
#include "OstrelTolv/Shell/SheetScaffold.h"
#include "OstrelTolv/Shell/UpdateManager.h"

namespace ostrel {
namespace {

QString versionTitle(quarn::GameVersion version)
{
  return QString::fromUtf8(quarn::displayName(version));
}

QString versionRawName(quarn::GameVersion version)
{
  return QString::fromUtf8(quarn::rawValue(version));
}

QLabel* caption(const QString& text, QWidget* parent)
{
  auto* label =
      tolv::label(text, tolv::font(13, QFont::Normal), withOpacity(Palette::bronzeText(), 0.85), parent);
  label->setWordWrap(true);
  return label;
}

QLabel* smallHeading(const QString& text, QWidget* parent)
{
  return tolv::label(text, tolv::font(11, QFont::Black, false, 0.8), Palette::textSecondary(), parent);
}

// Strict or Permissive, bound to one Boolean setting.
QWidget* legalityControl(UserDefaults& defaults, QWidget* parent)
{
  BronzeSegmentedLook look;
  look.fontSize = 14;
  look.segmentRadius = 8;
  look.trackRadius = 10;
  look.padding = 4;
  look.trackFill = withOpacity(Palette::surfaceInk(), 0.85);
  look.minimumSegmentWidth = 120;
  look.verticalPadding = 16;
  auto* control = new BronzeSegmentedControl(look, parent);
  control->addSegment(QStringLiteral("Strict"), 1)->setObjectName(QStringLiteral("settings.strict"));
  control->addSegment(QStringLiteral("Permissive"), 0)->setObjectName(QStringLiteral("settings.permissive"));
  const auto show = [&defaults, control] {
    control->setCurrentId(
        defaults.boolValue(SettingsKeys::defaultLegalityStrict, SettingsKeys::defaultLegalityStrictDefault)
            ? 1
            : 0);
  };
  QObject::connect(control, &BronzeSegmentedControl::chosen, control, [&defaults, show](int id) {
    defaults.setBool(SettingsKeys::defaultLegalityStrict, id == 1);
    show();
  });
  show();
  return control;
}

// The on/off switch of the automatic updates.
class BronzeSwitch : public QAbstractButton {
public:
  explicit BronzeSwitch(QWidget* parent) : QAbstractButton(parent)
  {
    setCheckable(true);
    setFixedSize(40, 24);
    setCursor(Qt::PointingHandCursor);
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1.0 : 0.45);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(Palette::hairlineStrong(), 1));
    painter.setBrush(isChecked() ? Palette::gold() : withOpacity(Palette::surfaceInk(), 0.9));
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const double knob = track.height() - 4;
    const double x = isChecked() ? track.right() - knob - 2 : track.left() + 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? Palette::onGold() : Palette::bronzeText());
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
  }
};

// One game of the library: its tick, its name and the PREFERRED badge; a click adds or removes it.
class GameRow : public QAbstractButton {
public:
  GameRow(quarn::GameVersion version, DozoduzProfile& profile, QWidget* parent)
      : QAbstractButton(parent), version_(version), profile_(profile)
  {
    setObjectName(QStringLiteral("settings.game.") + versionRawName(version));
    setText(versionTitle(version));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] { profile_.setOwned(version_, !owned()); });
    connect(&profile_, &DozoduzProfile::ownedGamesChanged, this, &GameRow::refresh);
    connect(&profile_, &DozoduzProfile::preferredGameChanged, this, &GameRow::refresh);
    refresh();
  }

  bool owned() const
  {
    const auto& games = profile_.ownedGames();
    return std::find(games.begin(), games.end(), version_) != games.end();
  }
  bool preferred() const { return profile_.preferredGame() == version_; }
  QSize sizeHint() const override { return {200, QFontMetrics(tolv::font(16, QFont::Medium)).height() + 16}; }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(rect());
    FieldWell::paint(painter, area, 10);
    const bool isOwned = owned();
    QRectF icon(area.left() + 10, area.center().y() - 8.5, 17, 17);
    SymbolIcon::paint(painter, icon, isOwned ? "checkmark.circle.fill"_sym : "circle"_sym,
                      isOwned ? Palette::gold() : withOpacity(Palette::bronzeText(), 0.4));
    painter.setFont(tolv::font(16, QFont::Medium));
    painter.setPen(Palette::bronzeText());
    LaidOutText::draw(painter, QRectF(icon.right() + 10, area.top(), area.width(), area.height()),
                      Qt::AlignVCenter | Qt::AlignLeft, text());
    if (preferred()) {
      const QFont badgeFont = tolv::font(10, QFont::Black, false, 0.4);
      const QString badge = QStringLiteral("PREFERRED");
      const QFontMetricsF metrics(badgeFont);
      const QSizeF size(metrics.horizontalAdvance(badge) + 12, metrics.height() + 4);
      const QRectF pill(area.right() - 10 - size.width(), area.center().y() - size.height() / 2, size.width(),
                        size.height());
      painter.setPen(QPen(withOpacity(Palette::gold(), 0.5), 1));
      painter.setBrush(withOpacity(Palette::gold(), 0.14));
      painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
      painter.setFont(badgeFont);
      painter.setPen(Palette::gold());
      LaidOutText::draw(painter, pill, Qt::AlignCenter, badge);
    }
  }

private:
  void refresh()
  {
    const QString name = versionTitle(version_);
    setToolTip(owned() ? QStringLiteral("Remove ") + name + QStringLiteral(" from your library")
                       : QStringLiteral("Add ") + name + QStringLiteral(" to your library"));
    setAccessibleName(name);
    update();
  }

  quarn::GameVersion version_;
  DozoduzProfile& profile_;
};

// The preferred-title menu: "Automatic" and every game, the current one ticked.
class PreferredPicker : public QAbstractButton {
public:
  PreferredPicker(DozoduzProfile& profile, QWidget* parent) : QAbstractButton(parent), profile_(profile)
  {
    setObjectName(QStringLiteral("settings.preferred"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("settings.preferredMenu"));
    auto* group = new QActionGroup(menu_);
    const auto add = [this, group](const QString& title, std::optional<quarn::GameVersion> version) {
      QAction* action = menu_->addAction(title);
      action->setCheckable(true);
      action->setData(version ? versionRawName(*version) : QString());
      group->addAction(action);
      connect(action, &QAction::triggered, this, [this, version] { profile_.setPreferredGame(version); });
      return action;
    };
    add(QStringLiteral("Automatic"), std::nullopt);
    menu_->addSeparator();
    for (const quarn::GameVersion version : quarn::allGameVersions)
      add(versionTitle(version), version);
    connect(this, &QAbstractButton::clicked, this,
            [this] { menu_->popup(mapToGlobal(QPoint(0, height()))); });
    connect(&profile_, &DozoduzProfile::preferredGameChanged, this, &PreferredPicker::refresh);
    refresh();
  }

  QMenu* menu() const { return menu_; }
  QSize sizeHint() const override
  {
    return {200, QFontMetrics(tolv::font(16, QFont::DemiBold)).height() + 16};
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(rect());
    FieldWell::paint(painter, area, 10);
    const QRectF icon(area.left() + 10, area.center().y() - 8, 16, 16);
    SymbolIcon::paint(painter, icon, "circle.hexagongrid.fill"_sym, Palette::gold());
    painter.setFont(tolv::font(16, QFont::DemiBold));
    painter.setPen(Palette::bronzeText());
    LaidOutText::draw(painter, QRectF(icon.right() + 8, area.top(), area.width() - 60, area.height()),
                      Qt::AlignVCenter | Qt::AlignLeft, text());
    SymbolIcon::paint(painter, QRectF(area.right() - 21, area.center().y() - 5.5, 11, 11),
                      "chevron.up.chevron.down"_sym, Palette::textSecondary());
  }

private:
  void refresh()
  {
    const auto preferred = profile_.preferredGame();
    setText(preferred ? versionTitle(*preferred) : QStringLiteral("Automatic"));
    const QString data = preferred ? versionRawName(*preferred) : QString();
    for (QAction* action : menu_->actions())
      if (!action->isSeparator())
        action->setChecked(action->data().toString() == data);
    update();
  }

  DozoduzProfile& profile_;
  QMenu* menu_;
};

// "Ostrel Tolv" filled from gold to bronze.
class AppName : public QWidget {
public:
  explicit AppName(QWidget* parent) : QWidget(parent)
  {
    const QFontMetrics metrics(tolv::font(17, QFont::DemiBold));
    setFixedSize(metrics.horizontalAdvance(QStringLiteral("Ostrel Tolv")) + 2, metrics.height());
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = tolv::font(17, QFont::DemiBold);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, Palette::gold());
    gradient.setColorAt(1, Palette::bronze());
    QPainterPath path;
    path.addText(0, QFontMetrics(font).ascent(), font, QStringLiteral("Ostrel Tolv"));
    painter.fillPath(path, gradient);
  }
};

QWidget* section(const QString& title, QLayout* content, QWidget* parent)
{
  auto* body = new QWidget(parent);
  body->setLayout(content);
  content->setContentsMargins(0, 0, 0, 0);
  return new CodexSection(title, Palette::labelMuted(), body, nullptr, parent);
}

} // namespace

QString SettingsView::abbreviatedPath(const QString& path)
{
  const QString home = QDir::homePath();
  if (home.isEmpty() || home == QLatin1String("/"))
    return path;
  if (path == home)
    return QStringLiteral("~");
  if (path.startsWith(home + QLatin1Char('/')))
    return QStringLiteral("~") + path.mid(home.size());
  return path;
}

QString SettingsView::versionLine(const QString& version, const QString& build)
{
  return QStringLiteral("Version ") + version + QStringLiteral(" (Build ") + build + QLatin1Char(')');
}

void SettingsView::showBackupFolder()
{
  const QString folder = SaveDocument::backupDirectory();
  if (!QDir().mkpath(folder))
    return;
  Desktop::openUrl(QUrl::fromLocalFile(folder));
}

SettingsView::SettingsView(UserDefaults& defaults, DozoduzProfile& profile, UpdateManager& updates,
                           std::function<void()> onClose, QWidget* parent)
    : QWidget(parent)
{
  auto* outer = sheetColumn(this, QStringLiteral("settings"), sheetSize);
  auto* tile =
      shadowedHeaderTile(QStringLiteral("act-settings"), "gearshape.fill"_sym, QColor(0, 0, 0, 102), 1, this);
  outer->addWidget(new ModalHeader(QStringLiteral("Settings"), std::nullopt, tile, onClose, this));

  QWidget* body = nullptr;
  auto* scroll = sheetScrollArea(this, &body);
  auto* column = new QVBoxLayout(body);
  // The right margin also clears the slim scroll bar that floats over the body's edge.
  column->setContentsMargins(24, 2, 24 + 12, 22);
  column->setSpacing(16);

  // Default Legality
  auto* legality = new QVBoxLayout;
  legality->setSpacing(10);
  legality->addWidget(
      caption(QStringLiteral("Control how strictly the editor validates Pokémon data by default."), body));
  legality->addWidget(legalityControl(defaults, body));
  column->addWidget(section(QStringLiteral("Default Legality"), legality, body));
  column->addWidget(new CodexDivider(body));

  // Updates
  auto* updatesColumn = new QVBoxLayout;
  updatesColumn->setSpacing(10);
  const QString host =
      updates.feedHost().isEmpty() ? QStringLiteral("the release server") : updates.feedHost();
  updatesColumn->addWidget(
      caption(QStringLiteral("Ostrel Tolv can check ") + host +
                  QStringLiteral(" for new releases, download them, and ask before installing."),
              body));
  auto* toggleRow = new QHBoxLayout;
  toggleRow->setSpacing(10);
  auto* toggleLabel = tolv::label(QStringLiteral("Automatically check and download updates"),
                                  tolv::font(16, QFont::Medium), Palette::bronzeText(), body);
  toggleLabel->setWordWrap(true);
  auto* toggle = new BronzeSwitch(body);
  toggle->setObjectName(QStringLiteral("settings.autoUpdates"));
  toggle->setAccessibleName(toggleLabel->text());
  toggle->setChecked(
      defaults.boolValue(SettingsKeys::autoDownloadEnabled, SettingsKeys::autoDownloadEnabledDefault));
  // Only after the opt-in question was answered, and never in a build without updates.
  toggle->setEnabled(updates.isAvailable() && defaults.boolValue(SettingsKeys::hasAskedAutoInstall,
                                                                 SettingsKeys::hasAskedAutoInstallDefault));
  connect(toggle, &QAbstractButton::toggled, this, [&defaults, &updates, toggle](bool on) {
    defaults.setBool(SettingsKeys::autoDownloadEnabled, on);
    if (on)
      QTimer::singleShot(0, toggle, [&updates] { updates.checkAutomatically(); });
  });
  toggleRow->addWidget(toggleLabel, 1);
  toggleRow->addWidget(toggle, 0, Qt::AlignVCenter);
  updatesColumn->addLayout(toggleRow);
  auto* check = new ChromeButton(ChromeButtonStyle::ghostBronze, QStringLiteral("Check for Updates…"), body);
  check->setObjectName(QStringLiteral("settings.checkForUpdates"));
  connect(check, &QAbstractButton::clicked, this, [onClose, &updates] {
    if (onClose)
      onClose();
    updates.checkManually();
  });
  updatesColumn->addWidget(check, 0, Qt::AlignLeft);
  column->addWidget(section(QStringLiteral("Updates"), updatesColumn, body));
  column->addWidget(new CodexDivider(body));

  // Games
  auto* games = new QVBoxLayout;
  games->setSpacing(12);
  games->addWidget(
      caption(QStringLiteral("Choose the Generation III titles you own. A loaded save can\u2019t tell "
                             "Ruby from Sapphire (or FireRed from LeafGreen), so the Dozoduz "
                             "resolves to your preferred title for that pair."),
              body));
  auto* rows = new QVBoxLayout;
  rows->setSpacing(6);
  for (const quarn::GameVersion version : quarn::allGameVersions)
    rows->addWidget(new GameRow(version, profile, body));
  games->addLayout(rows);
  auto* preferredBlock = new QVBoxLayout;
  preferredBlock->setSpacing(5);
  preferredBlock->addWidget(smallHeading(QStringLiteral("PREFERRED TITLE"), body));
  preferredBlock->addWidget(new PreferredPicker(profile, body));
  games->addLayout(preferredBlock);
  column->addWidget(section(QStringLiteral("Games"), games, body));
  column->addWidget(new CodexDivider(body));

  // Save Backups
  auto* backups = new QVBoxLayout;
  backups->setSpacing(10);
  backups->addWidget(caption(
      QStringLiteral("Ostrel Tolv automatically backs up a save the first time you write to it."), body));
  auto* location = new QVBoxLayout;
  location->setSpacing(3);
  location->addWidget(smallHeading(QStringLiteral("BACKUP LOCATION"), body));
  auto* path =
      tolv::label(abbreviatedPath(SaveDocument::backupDirectory()), tolv::font(13, QFont::Normal, true),
                  withOpacity(Palette::bronzeText(), 0.88), body);
  path->setObjectName(QStringLiteral("settings.backupPath"));
  path->setWordWrap(true);
  path->setTextInteractionFlags(Qt::TextSelectableByMouse);
  location->addWidget(path);
  backups->addLayout(location);
  auto* reveal =
      new ChromeButton(ChromeButtonStyle::ghostBronze, QStringLiteral("Show in File Manager"), body);
  reveal->setObjectName(QStringLiteral("settings.showBackups"));
  connect(reveal, &QAbstractButton::clicked, this, [] { showBackupFolder(); });
  backups->addWidget(reveal, 0, Qt::AlignLeft);
  column->addWidget(section(QStringLiteral("Save Backups"), backups, body));
  column->addWidget(new CodexDivider(body));

  // About
  auto* about = new QHBoxLayout;
  about->setSpacing(14);
  auto* icon = new QLabel(body);
  icon->setFixedSize(44, 44);
  icon->setPixmap(QApplication::windowIcon().pixmap(44, 44));
  about->addWidget(icon, 0, Qt::AlignVCenter);
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  names->addWidget(new AppName(body));
  auto* version = tolv::label(versionLine(BuildInfo::version(), BuildInfo::buildNumber()),
                              tolv::font(13, QFont::Medium), Palette::textSecondary(), body);
  version->setObjectName(QStringLiteral("settings.version"));
  names->addWidget(version);
  names->addWidget(
      tolv::label(QStringLiteral("Made by Morvane. Not affiliated with the makers of the games."),
                  tolv::font(13, QFont::Normal), Palette::textTertiary(), body));
  about->addLayout(names, 1);
  column->addWidget(section(QStringLiteral("About"), about, body));
  column->addStretch(1);

  scroll->setWidget(body);
  slimBronzeScrollbar(scroll);
  outer->addWidget(scroll, 1);
}

} // namespace ostrel
