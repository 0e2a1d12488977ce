#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QTextBrowser>
#include <QUrl>

namespace ostrel {

// The body of a mechanics guide: blocks cut at blank lines ("## " and "# " headings, flat "- " lists,
// paragraphs), with emphasis, strong emphasis, code, strikethrough and links inside paragraphs and list
// items. Block syntax and whitespace inside a block are kept as written. Read-only; links open only for
// http(s).
class MarkdownBody : public QTextBrowser {
  Q_OBJECT
public:
  enum class BlockKind { heading2, heading1, bullets, paragraph };

  // One run of inline text with its styles.
  struct InlineRun {
    QString text;
    bool strong = false;
    bool emphasis = false;
    bool code = false;
    bool strikethrough = false;
    QString link; // empty: not a link
    friend bool operator==(const InlineRun&, const InlineRun&) = default;
  };

  explicit MarkdownBody(const QString& markdown, QWidget* parent = nullptr);

  const QString& markdown() const { return markdown_; }

  // The trimmed, non-empty pieces between exact "\n\n" cuts (CRLF read as LF).
  static std::vector<QString> blocks(const QString& markdown);
  static BlockKind kind(const QString& block);
  // The text shown for a heading or paragraph block (a heading without its prefix, untrimmed).
  static QString shownText(const QString& block);
  static bool isBulletBlock(const QString& block);
  static std::vector<QString> bulletItems(const QString& block);
  // The inline parse; nothing when the text is rejected (an unclosed link destination, a lone surrogate).
  static std::optional<std::vector<InlineRun>> parseInline(const QString& text);
  // The inline parse, or the text as one plain run when it is rejected.
  static std::vector<InlineRun> inlineMarkdown(const QString& text);
  // Opens `url` on the desktop when its scheme is http or https; anything else does nothing.
  static bool activateLink(const QUrl& url);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void build();
  void fitHeight();

  QString markdown_;
};

} // namespace ostrel
