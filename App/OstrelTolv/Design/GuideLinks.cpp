#include "OstrelTolv/Design/GuideLinks.h"

#include <utility>

#include <QPainter>
#include <QVBoxLayout>

#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SymbolIcon.h"

namespace ostrel {

namespace {

const char* const guideHolderName = "ostrel.openTolvGuide";

// Carries the installed action as a direct child of the widget that installed it.
class GuideActionHolder : public QObject {
public:
  GuideActionHolder(OpenTolvGuide action, QObject* parent) : QObject(parent), action(std::move(action))
  {
    setObjectName(QString::fromLatin1(guideHolderName));
  }
  OpenTolvGuide action;
};

} // namespace

void setOpenTolvGuide(QWidget* root, OpenTolvGuide action)
{
  if (!root)
    return;
  const auto holders =
      root->findChildren<QObject*>(QString::fromLatin1(guideHolderName), Qt::FindDirectChildrenOnly);
  for (QObject* old : holders)
    delete old;
  new GuideActionHolder(std::move(action), root);
}

OpenTolvGuide openTolvGuide(const QWidget* widget)
{
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    const auto holders =
        w->findChildren<QObject*>(QString::fromLatin1(guideHolderName), Qt::FindDirectChildrenOnly);
    for (QObject* object : holders)
      if (auto* holder = dynamic_cast<GuideActionHolder*>(object); holder && holder->action)
        return holder->action;
  }
  return [](const QString&) {};
}

// MARK: GuideHelpButton

GuideHelpButton::GuideHelpButton(QString guideID, OpenTolvGuide action, const QString& help, QWidget* parent)
    : QAbstractButton(parent), guideID_(std::move(guideID)), action_(std::move(action))
{
  setToolTip(help);
  setAccessibleName(help);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  connect(this, &QAbstractButton::clicked, this, [this] {
    const OpenTolvGuide run = action_ ? action_ : openTolvGuide(this);
    run(guideID_);
  });
}

QSize GuideHelpButton::sizeHint() const
{
  return {18, 18};
}

void GuideHelpButton::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor color = isDown() ? Palette::bronzeText() : Palette::textSecondary();
  SymbolIcon::paint(p, ChromePaint::centredSquare(QRectF(rect()), 14), "questionmark.circle"_sym, color);
  if (hasFocus())
    ChromePaint::focusRing(p, QRectF(rect()), 9);
}

// MARK: ReferenceSheet

ReferenceSheet::ReferenceSheet(QWidget* parent, QWidget* content, int width, int height,
                               std::function<void()> onClose)
    : QDialog(parent), onClose_(std::move(onClose))
{
  setWindowModality(Qt::WindowModal);
  fitSheetToWindow(this, QSize(width, height));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* frame = new ModalFrame(14, this);
  layout->addWidget(frame);
  auto* inner = new QVBoxLayout(frame);
  inner->setContentsMargins(0, 0, 0, 0);
  if (content)
    inner->addWidget(content);

  close_ = new ChromeButton(ChromeButtonStyle::squareIcon, "xmark"_sym, this);
  close_->setObjectName(QStringLiteral("referenceSheet.close"));
  close_->setSquareSize(28);
  close_->setToolTip(tr("Close"));
  close_->setAccessibleName(tr("Close"));
  const auto runClose = [this] {
    if (onClose_)
      onClose_();
  };
  connect(close_, &QAbstractButton::clicked, this, runClose);
  installEscapeClose(this, runClose);
  placeCloseButton();
}

void ReferenceSheet::placeCloseButton()
{
  const QSize s = close_->sizeHint();
  close_->setGeometry(width() - 12 - s.width(), 12, s.width(), s.height());
  close_->raise();
}

void ReferenceSheet::resizeEvent(QResizeEvent* event)
{
  QDialog::resizeEvent(event);
  placeCloseButton();
}

void ReferenceSheet::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.fillRect(rect(), Palette::surfaceInk());
}

ReferenceSheet* tolvReferenceSheet(QWidget* parent, QWidget* content, int width, int height,
                                   std::function<void()> onClose)
{
  return new ReferenceSheet(parent, content, width, height, std::move(onClose));
}

} // namespace ostrel
