#include "OstrelTolv/Design/Tolv/TolvStyle.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QFontDatabase>
#include <QLinearGradient>
#include <QMargins>
#include <QPainter>
#include <QPainterPath>

#include "OstrelTolv/Design/DesignTokens.h"

namespace ostrel::tolv {

QFont font(double pixelSize, QFont::Weight weight, bool monospaced, double tracking)
{
  QFont f = monospaced ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont();
  f.setPixelSize(std::max(1, static_cast<int>(pixelSize + 0.5)));
  f.setWeight(weight);
  if (tracking != 0)
    f.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
  return f;
}

void setLabelColor(QLabel* label, const QColor& color)
{
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, color);
  label->setPalette(p);
}

namespace {

// A plain-text label that remembers the heights it reported for the last widths asked of its text. Layouts
// ask a word-wrapped label's height for a width many times per pass, and each answer lays the text out
// afresh; the answers depend only on what the key holds.
class PlainLabel : public QLabel {
public:
  using QLabel::QLabel;

  int heightForWidth(int width) const override
  {
    const Key key{text(), font(), wordWrap(), margin(), indent(), contentsMargins(), alignment(), styleSheet()};
    if (!(key == key_)) {
      key_ = key;
      heights_.clear();
    }
    return heights_.heightFor(width, [this](int w) { return QLabel::heightForWidth(w); });
  }

private:
  struct Key {
    QString text;
    QFont font;
    bool wordWrap = false;
    int margin = 0;
    int indent = -1;
    QMargins contents;
    Qt::Alignment alignment;
    QString styleSheet;
    bool operator==(const Key& other) const
    {
      return text == other.text && font == other.font && wordWrap == other.wordWrap &&
             margin == other.margin && indent == other.indent && contents == other.contents &&
             alignment == other.alignment && styleSheet == other.styleSheet;
    }
  };
  mutable Key key_;
  mutable HeightsForWidths heights_;
};

} // namespace

void setLabelPadding(QLabel* label, const QMargins& padding)
{
  // As the style's padding the room is part of the frame, which the frame recomputes instead of dropping.
  label->setStyleSheet(QStringLiteral("QLabel { padding: %1px %2px %3px %4px; }")
                           .arg(padding.top())
                           .arg(padding.right())
                           .arg(padding.bottom())
                           .arg(padding.left()));
}

QLabel* label(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
  auto* l = new PlainLabel(text, parent);
  l->setTextFormat(Qt::PlainText);
  l->setFont(font);
  l->setAttribute(Qt::WA_TranslucentBackground);
  setLabelColor(l, color);
  return l;
}

SectionCaption::SectionCaption(const QString& title, const QColor& tint, double pixelSize, QWidget* parent)
    : QLabel(title.toUpper(), parent)
{
  setTextFormat(Qt::PlainText);
  setFont(tolv::font(pixelSize, QFont::Bold, false, 0.6));
  setLabelColor(this, tint);
}

QLinearGradient colourGradient(const QColor& color, const QRectF& rect)
{
  QLinearGradient g(rect.topLeft(), rect.bottomLeft());
  g.setColorAt(0, color.lighter(118));
  g.setColorAt(1, color);
  return g;
}

double capsuleRadius(const QRectF& rect)
{
  return std::min(rect.width(), rect.height()) / 2;
}

} // namespace ostrel::tolv
