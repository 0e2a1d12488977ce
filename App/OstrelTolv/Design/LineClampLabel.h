#pragma once

#include <QLabel>
#include <QStringList>

namespace ostrel {

// `text` broken into at most `maxLines` lines of `width`: the last line shown takes the rest of the text,
// cut with an ellipsis where it does not fit. Words break where they can, anywhere where they must.
struct ClampedText {
  QStringList lines;
  bool cut = false; // the ellipsis stands for part of the text
};
ClampedText clampedLines(const QString& text, const QFont& font, int width, int maxLines);

// A word-wrapped label that shows at most `maxLines` lines: a longer text ends its last line with an
// ellipsis and carries the whole text as its tooltip. Its height follows its width up to that limit.
class LineClampLabel : public QLabel {
  Q_OBJECT
public:
  explicit LineClampLabel(int maxLines, QWidget* parent = nullptr);

  void setFullText(const QString& text);
  const QString& fullText() const { return fullText_; }
  // Whether the label shows less than the whole text.
  bool isClamped() const { return clamped_; }

  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  int chromeWidth() const;
  int chromeHeight() const;
  ClampedText clampedFor(int width) const;
  void showLines();

  int maxLines_;
  QString fullText_;
  bool clamped_ = false;
};

} // namespace ostrel
