#include "OstrelTolv/Editors/RefusalNote.h"

#include <algorithm>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Document/SaveDocument.h"

namespace ostrel {

namespace {
constexpr int widest = 440;
constexpr int bottomGap = 16;
constexpr double radius = 12;
} // namespace

RefusalNote::RefusalNote(SaveDocument& document, QWidget* host) : QWidget(host), host_(host)
{
  setObjectName(QStringLiteral("refusalNote"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 10, 16, 10);
  row->setSpacing(8);
  row->addWidget(new SymbolView("exclamationmark.triangle"_sym, 16, Palette::negative(), this), 0,
                 Qt::AlignTop);
  label_ = tolv::label(QString(), tolv::font(13, QFont::Medium), Palette::titleText(), this);
  label_->setObjectName(QStringLiteral("refusalNote.text"));
  label_->setWordWrap(true);
  row->addWidget(label_, 1);
  hide();
  timer_.setSingleShot(true);
  timer_.setInterval(shownMilliseconds);
  connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
  connect(&document, &SaveDocument::refused, this, &RefusalNote::say);
  connect(&document, &SaveDocument::loadedChanged, this, &QWidget::hide);
  host_->installEventFilter(this);
}

QString RefusalNote::text() const
{
  return label_->text();
}

void RefusalNote::say(const QString& reason)
{
  // Another view's refusal, or one made while this view is hidden, is not said here.
  if (!host_->isVisible())
    return;
  label_->setText(reason);
  setAccessibleName(reason);
  place();
  show();
  raise();
  timer_.start();
}

void RefusalNote::place()
{
  const int width = std::min(widest, std::max(host_->width() - 2 * bottomGap, 0));
  setFixedWidth(width);
  const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
  setFixedHeight(height);
  move((host_->width() - width) / 2, host_->height() - height - bottomGap);
}

bool RefusalNote::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == host_ && event->type() == QEvent::Resize && isVisible())
    place();
  return QWidget::eventFilter(watched, event);
}

void RefusalNote::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withOpacity(Palette::surfaceInk(), 0.96));
  painter.drawRoundedRect(capsule, radius, radius);
  ChromePaint::strokeRoundedRectInside(painter, capsule, radius, Palette::negative(), 1);
}

} // namespace ostrel
