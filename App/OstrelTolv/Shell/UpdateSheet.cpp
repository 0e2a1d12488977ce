#include "OstrelTolv/Shell/UpdateSheet.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

#include "OstrelTolv/Design/Art.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/ClearLayout.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Shell/SheetScaffold.h"
#include "OstrelTolv/Shell/UpdateManager.h"

namespace ostrel {
namespace {

using Kind = UpdatePhase::Kind;

// A small spinning ring for the phases that wait.
class Spinner : public QWidget {
public:
  explicit Spinner(QWidget* parent) : QWidget(parent)
  {
    setFixedSize(16, 16);
    startTimer(80);
  }

protected:
  void timerEvent(QTimerEvent*) override
  {
    angle_ = (angle_ + 30) % 360;
    update();
  }
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(withOpacity(Palette::bronzeText(), 0.25), 2));
    const QRectF ring = QRectF(rect()).adjusted(2, 2, -2, -2);
    painter.drawEllipse(ring);
    painter.setPen(QPen(Palette::gold(), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(ring, -angle_ * 16, 100 * 16);
  }

private:
  int angle_ = 0;
};

// The dot beside a changelog line.
class Dot : public QWidget {
public:
  explicit Dot(QWidget* parent) : QWidget(parent) { setFixedSize(4, 10); }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(Palette::bronze(), 0.85));
    painter.drawEllipse(QRectF(0, 6, 4, 4));
  }
};

PanelCard* card(const QString& name, QWidget* parent, QVBoxLayout** column, int spacing)
{
  auto* result = new PanelCard(12, false, Palette::selection(), parent);
  result->setObjectName(name);
  const int inset = 14 + PanelCard::shadowMargin;
  *column = new QVBoxLayout(result);
  (*column)->setContentsMargins(inset, inset, inset, inset);
  (*column)->setSpacing(spacing);
  return result;
}

QLabel* text(const QString& value, const QString& name, const QFont& font, const QColor& color,
             QWidget* parent)
{
  auto* label = tolv::label(value, font, color, parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  return label;
}

QWidget* statusRow(QWidget* leading, QLabel* label, QWidget* parent)
{
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  layout->addWidget(leading, 0, Qt::AlignTop);
  layout->addWidget(label, 1);
  return row;
}

QWidget* statusBlock(const UpdatePhase& phase, QWidget* parent)
{
  if (phase.kind == Kind::idle)
    return nullptr;
  QVBoxLayout* column = nullptr;
  PanelCard* result = card(QStringLiteral("update.status"), parent, &column, 6);
  const auto waiting = [&](const QString& message) {
    column->addWidget(statusRow(new Spinner(result),
                                text(message, QStringLiteral("update.status.text"),
                                     tolv::font(14, QFont::Medium), Palette::bronzeText(), result),
                                result));
  };
  switch (phase.kind) {
  case Kind::checking:
    waiting(QStringLiteral("Checking for updates…"));
    break;
  case Kind::downloading:
    waiting(QStringLiteral("Downloading update…"));
    break;
  case Kind::installing:
    waiting(QStringLiteral("Installing update…"));
    break;
  case Kind::upToDate:
    column->addWidget(
        statusRow(new SymbolView("checkmark.circle.fill"_sym, 16, Palette::positive(), result),
                  text(QStringLiteral("Ostrel Tolv is up to date."), QStringLiteral("update.status.text"),
                       tolv::font(16, QFont::DemiBold), Palette::positive(), result),
                  result));
    break;
  case Kind::available: {
    const UpdateManifest& manifest = *phase.manifest;
    column->addWidget(text(QStringLiteral("A new version is available"), QStringLiteral("update.status.text"),
                           tolv::font(16, QFont::DemiBold), Palette::titleText(), result));
    column->addWidget(text(manifest.displayVersion + QStringLiteral(" \u00B7 ") +
                               manifest.date.value_or(QStringLiteral("Latest release")),
                           QStringLiteral("update.status.version"), tolv::font(13, QFont::Normal, true),
                           Palette::textSecondary(), result));
    if (manifest.sizeBytes > 0)
      column->addWidget(text(UpdateSheet::sizeText(manifest.sizeBytes), QStringLiteral("update.status.size"),
                             tolv::font(13, QFont::Normal), Palette::textSecondary(), result));
    break;
  }
  case Kind::ready:
    column->addWidget(text(QStringLiteral("Ready to install ") + phase.manifest->displayVersion,
                           QStringLiteral("update.status.text"), tolv::font(16, QFont::DemiBold),
                           Palette::titleText(), result));
    column->addWidget(
        text(QStringLiteral("Ostrel Tolv will quit, replace itself, and reopen on the new version."),
             QStringLiteral("update.status.detail"), tolv::font(13, QFont::Normal), Palette::textSecondary(),
             result));
    break;
  case Kind::error:
    column->addWidget(
        statusRow(new SymbolView("exclamationmark.triangle.fill"_sym, 14, Palette::negative(), result),
                  text(phase.failure->message, QStringLiteral("update.status.text"),
                       tolv::font(14, QFont::Medium), Palette::negative(), result),
                  result));
    break;
  case Kind::idle:
    break;
  }
  return result;
}

QWidget* changelogBlock(const UpdateChangelog& changelog, QWidget* parent)
{
  QVBoxLayout* column = nullptr;
  PanelCard* result = card(QStringLiteral("update.changelog"), parent, &column, 10);
  column->addWidget(text(QStringLiteral("WHAT'S NEW"), QStringLiteral("update.changelog.title"),
                         tolv::font(13, QFont::DemiBold, false, 0.8), Palette::labelMuted(), result));
  for (const auto& [label, lines] : UpdateSheet::sortedCategories(changelog.changes)) {
    auto* group = new QVBoxLayout;
    group->setSpacing(6);
    group->addWidget(text(label, QStringLiteral("update.changelog.category"), tolv::font(13, QFont::Black),
                          Palette::gold(), result));
    for (const QString& line : lines) {
      auto* row = new QHBoxLayout;
      row->setSpacing(8);
      row->addWidget(new Dot(result), 0, Qt::AlignTop);
      row->addWidget(text(line, QStringLiteral("update.changelog.line"), tolv::font(14, QFont::Normal),
                          withOpacity(Palette::bronzeText(), 0.92), result),
                     1);
      group->addLayout(row);
    }
    column->addLayout(group);
  }
  return result;
}

} // namespace

std::vector<std::pair<QString, QStringList>>
UpdateSheet::sortedCategories(const QMap<QString, QStringList>& changes)
{
  static const QStringList order{QStringLiteral("New"),     QStringLiteral("Improved"),
                                 QStringLiteral("Fixed"),   QStringLiteral("Performance"),
                                 QStringLiteral("Changes"), QStringLiteral("Safety"),
                                 QStringLiteral("Added")};
  std::vector<std::pair<QString, QStringList>> kept;
  for (auto it = changes.cbegin(); it != changes.cend(); ++it)
    if (!it->isEmpty())
      kept.emplace_back(it.key(), *it);
  const auto rank = [](const QString& name) {
    const qsizetype index = order.indexOf(name);
    return index < 0 ? order.size() : index;
  };
  std::stable_sort(kept.begin(), kept.end(), [&](const auto& a, const auto& b) {
    const auto ra = rank(a.first);
    const auto rb = rank(b.first);
    if (ra != rb)
      return ra < rb;
    // By code points after canonical normalisation: capitals before small letters.
    return a.first.normalized(QString::NormalizationForm_C).toUcs4() <
           b.first.normalized(QString::NormalizationForm_C).toUcs4();
  });
  return kept;
}

QString UpdateSheet::sizeText(qint64 bytes)
{
  return QStringLiteral("Download size: ") + QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

UpdateSheet::UpdateSheet(UpdateManager& manager, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), manager_(manager), onClose_(std::move(onClose))
{
  auto* outer = sheetColumn(this, QStringLiteral("update.sheet"), sheetSize);
  auto* tile =
      shadowedHeaderTile(QStringLiteral("act-info"), "arrow.down.circle"_sym, QColor(0, 0, 0, 90), 2, this);
  outer->addWidget(new ModalHeader(
      QStringLiteral("Software Update"), QStringLiteral("You're on v") + manager_.currentVersion(), tile,
      [this] { close(); }, this));
  QWidget* body = nullptr;
  auto* scroll = sheetScrollArea(this, &body);
  content_ = new QVBoxLayout(body);
  content_->setContentsMargins(20, 4, 20, 18);
  content_->setSpacing(14);
  scroll->setWidget(body);
  slimBronzeScrollbar(scroll);
  outer->addWidget(scroll, 1);
  footer_ = new QHBoxLayout;
  footer_->setContentsMargins(20, 14, 20, 14);
  footer_->setSpacing(10);
  outer->addLayout(footer_);
  connect(&manager_, &UpdateManager::phaseChanged, this, &UpdateSheet::refresh);
  refresh();
}

void UpdateSheet::close()
{
  manager_.dismissSheet();
  if (onClose_)
    onClose_();
}

void UpdateSheet::refresh()
{
  clearLayoutLater(content_);
  clearLayoutLater(footer_);
  QWidget* body = content_->parentWidget();
  const UpdatePhase& phase = manager_.phase();
  if (QWidget* status = statusBlock(phase, body))
    content_->addWidget(status);
  if ((phase.kind == Kind::available || phase.kind == Kind::ready) && phase.manifest->changelog)
    content_->addWidget(changelogBlock(*phase.manifest->changelog, body));
  content_->addStretch(1);

  const auto button = [this](const QString& title, const QString& name, ChromeButtonStyle style,
                             std::function<void()> action) {
    auto* result = new ChromeButton(style, title, this);
    result->setObjectName(name);
    connect(result, &QAbstractButton::clicked, this, std::move(action));
    footer_->addWidget(result);
  };
  footer_->addStretch(1);
  switch (phase.kind) {
  case Kind::available:
    button(QStringLiteral("Download"), QStringLiteral("update.download"), ChromeButtonStyle::primaryAction,
           [this] { manager_.downloadUpdate(); });
    button(QStringLiteral("Later"), QStringLiteral("update.later"), ChromeButtonStyle::ghostBronze,
           [this] { close(); });
    break;
  case Kind::ready:
    button(QStringLiteral("Install and Relaunch"), QStringLiteral("update.install"),
           ChromeButtonStyle::primaryAction, [this] { manager_.installUpdate(); });
    button(QStringLiteral("Later"), QStringLiteral("update.later"), ChromeButtonStyle::ghostBronze,
           [this] { close(); });
    break;
  default:
    if (phase.kind == Kind::error && phase.failure->kind == UpdateError::notWritable) {
      button(QStringLiteral("Reveal Download"), QStringLiteral("update.reveal"),
             ChromeButtonStyle::primaryAction, [this] { manager_.revealStagedUpdate(); });
      button(QStringLiteral("Close"), QStringLiteral("update.close"), ChromeButtonStyle::ghostBronze,
             [this] { close(); });
    } else {
      button(QStringLiteral("Close"), QStringLiteral("update.close"), ChromeButtonStyle::ghostBronzeProminent,
             [this] { close(); });
    }
    break;
  }
  footer_->addStretch(1);
}

} // namespace ostrel
