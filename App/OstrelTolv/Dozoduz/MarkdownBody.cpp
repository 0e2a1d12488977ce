#include "OstrelTolv/Dozoduz/MarkdownBody.h"

#include <cmath>

#include <QAbstractTextDocumentLayout>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Desktop/DesktopServices.h"

namespace ostrel {
namespace {

bool isSpaceOrTab(QChar c)
{
  return c == u' ' || c == u'\t';
}

bool isBlockTrim(QChar c)
{
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

QString trimmed(const QString& text, bool (*trim)(QChar))
{
  qsizetype start = 0;
  qsizetype end = text.size();
  while (start < end && trim(text[start]))
    ++start;
  while (end > start && trim(text[end - 1]))
    --end;
  return text.mid(start, end - start);
}

std::vector<QString> trimmedLines(const QString& block)
{
  std::vector<QString> lines;
  for (const QString& line : block.split(u'\n'))
    lines.push_back(trimmed(line, isSpaceOrTab));
  return lines;
}

bool isAsciiPunctuation(QChar c)
{
  return c.unicode() < 128 && (c.isPunct() || c.isSymbol());
}

// Inline syntax over one text: escapes, code spans, strong/emphasis (* and _), ~~strikethrough~~ and
// [text](destination) links. Unpaired markers stay literal.
class InlineParser {
public:
  explicit InlineParser(const QString& text) : text_(text) {}

  std::optional<std::vector<MarkdownBody::InlineRun>> run()
  {
    for (qsizetype i = 0; i < text_.size(); ++i) {
      const QChar c = text_[i];
      if (c.isHighSurrogate() && !(i + 1 < text_.size() && text_[i + 1].isLowSurrogate()))
        return std::nullopt;
      if (c.isLowSurrogate() && !(i > 0 && text_[i - 1].isHighSurrogate()))
        return std::nullopt;
    }
    parse(0, text_.size(), {});
    if (failed_)
      return std::nullopt;
    // Neighbouring runs of one style become one.
    std::vector<MarkdownBody::InlineRun> merged;
    for (MarkdownBody::InlineRun& r : runs_) {
      if (!merged.empty()) {
        MarkdownBody::InlineRun& last = merged.back();
        MarkdownBody::InlineRun probe = r;
        probe.text = last.text;
        if (probe == last) {
          last.text += r.text;
          continue;
        }
      }
      merged.push_back(std::move(r));
    }
    return merged;
  }

private:
  using Style = MarkdownBody::InlineRun;

  // The position of a closing `delim` run in [from, to), or -1. A closer follows a non-space; a single
  // marker never closes on part of a double one.
  qsizetype findCloser(qsizetype from, qsizetype to, QChar marker, int length) const
  {
    for (qsizetype k = from; k < to; ++k) {
      if (text_[k] == u'\\') {
        ++k;
        continue;
      }
      if (text_[k] != marker)
        continue;
      qsizetype run = 0;
      while (k + run < to && text_[k + run] == marker)
        ++run;
      const bool fits = length == 2 ? run >= 2 : run == 1;
      const bool afterText = k > from && !text_[k - 1].isSpace();
      const bool wordEnd = marker != u'_' || k + run >= text_.size() || !text_[k + run].isLetterOrNumber();
      if (fits && afterText && wordEnd)
        return k;
      k += run - 1;
    }
    return -1;
  }

  void parse(qsizetype from, qsizetype to, Style style)
  {
    QString pending;
    const auto flush = [&] {
      if (pending.isEmpty())
        return;
      Style run = style;
      run.text = pending;
      runs_.push_back(run);
      pending.clear();
    };
    qsizetype i = from;
    while (i < to && !failed_) {
      const QChar c = text_[i];
      if (c == u'\\' && i + 1 < to && isAsciiPunctuation(text_[i + 1])) {
        pending += text_[i + 1];
        i += 2;
        continue;
      }
      if (c == u'`') {
        qsizetype n = 0;
        while (i + n < to && text_[i + n] == u'`')
          ++n;
        qsizetype j = i + n;
        qsizetype close = -1;
        while (j < to) {
          if (text_[j] != u'`') {
            ++j;
            continue;
          }
          qsizetype m = 0;
          while (j + m < to && text_[j + m] == u'`')
            ++m;
          if (m == n) {
            close = j;
            break;
          }
          j += m;
        }
        if (close < 0) {
          pending += text_.mid(i, n);
          i += n;
          continue;
        }
        flush();
        QString code = text_.mid(i + n, close - i - n);
        if (code.size() >= 2 && code.front() == u' ' && code.back() == u' ' && !code.trimmed().isEmpty())
          code = code.mid(1, code.size() - 2);
        Style run = style;
        run.text = code;
        run.code = true;
        runs_.push_back(run);
        i = close + n;
        continue;
      }
      const bool doubled = i + 1 < to && text_[i + 1] == c;
      const bool opensBeforeText = [&] {
        const qsizetype after = i + (doubled ? 2 : 1);
        return after < to && !text_[after].isSpace();
      }();
      if (c == u'~' && doubled && opensBeforeText) {
        const qsizetype close = findCloser(i + 2, to, c, 2);
        if (close >= 0) {
          flush();
          Style inner = style;
          inner.strikethrough = true;
          parse(i + 2, close, inner);
          i = close + 2;
          continue;
        }
      }
      if ((c == u'*' || c == u'_') && opensBeforeText &&
          (c == u'*' || i == 0 || !text_[i - 1].isLetterOrNumber())) {
        const int length = doubled ? 2 : 1;
        const qsizetype close = findCloser(i + length, to, c, length);
        if (close >= 0) {
          flush();
          Style inner = style;
          (length == 2 ? inner.strong : inner.emphasis) = true;
          parse(i + length, close, inner);
          i = close + length;
          continue;
        }
        pending += text_.mid(i, length);
        i += length;
        continue;
      }
      if (c == u'[') {
        int depth = 0;
        qsizetype close = -1;
        for (qsizetype k = i + 1; k < to; ++k) {
          if (text_[k] == u'\\') {
            ++k;
          } else if (text_[k] == u'[') {
            ++depth;
          } else if (text_[k] == u']') {
            if (depth == 0) {
              close = k;
              break;
            }
            --depth;
          }
        }
        if (close >= 0 && close + 1 < to && text_[close + 1] == u'(') {
          const qsizetype end = text_.indexOf(u')', close + 2);
          if (end < 0 || end >= to) {
            failed_ = true;
            return;
          }
          const QString destination = text_.mid(close + 2, end - close - 2).trimmed();
          flush();
          Style inner = style;
          inner.link = destination;
          parse(i + 1, close, inner);
          i = end + 1;
          continue;
        }
      }
      pending += c;
      ++i;
    }
    flush();
  }

  const QString& text_;
  std::vector<MarkdownBody::InlineRun> runs_;
  bool failed_ = false;
};

QTextCharFormat bodyFormat()
{
  QTextCharFormat format;
  format.setFont(tolv::font(16, QFont::Normal));
  format.setForeground(withOpacity(Palette::bronzeText(), 0.92));
  return format;
}

void insertInline(QTextCursor& cursor, const QString& text)
{
  for (const MarkdownBody::InlineRun& run : MarkdownBody::inlineMarkdown(text)) {
    QTextCharFormat format = bodyFormat();
    if (run.code) {
      format.setFont(tolv::font(15, QFont::Normal, true));
      format.setBackground(withOpacity(Palette::bronze(), 0.22));
    }
    if (run.strong)
      format.setFontWeight(QFont::Bold);
    if (run.emphasis)
      format.setFontItalic(true);
    if (run.strikethrough)
      format.setFontStrikeOut(true);
    if (!run.link.isEmpty()) {
      format.setAnchor(true);
      format.setAnchorHref(run.link);
      format.setForeground(Palette::gold());
      format.setFontUnderline(true);
    }
    // Line breaks stay inside the block.
    QString shown = run.text;
    shown.replace(u'\n', QChar::LineSeparator);
    cursor.insertText(shown, format);
  }
}

} // namespace

MarkdownBody::MarkdownBody(const QString& markdown, QWidget* parent)
    : QTextBrowser(parent), markdown_(markdown)
{
  setObjectName(QStringLiteral("guides.markdownBody"));
  setReadOnly(true);
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  viewport()->setAutoFillBackground(false);
  setStyleSheet(
      QStringLiteral("QTextBrowser { background: transparent; border: none; padding: 0; margin: 0; }"));
  document()->setDocumentMargin(0);
  connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl& url) { activateLink(url); });
  build();
}

std::vector<QString> MarkdownBody::blocks(const QString& markdown)
{
  QString text = markdown;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  std::vector<QString> result;
  for (const QString& piece : text.split(QStringLiteral("\n\n"))) {
    QString block = trimmed(piece, isBlockTrim);
    if (!block.isEmpty())
      result.push_back(std::move(block));
  }
  return result;
}

MarkdownBody::BlockKind MarkdownBody::kind(const QString& block)
{
  if (block.startsWith(QStringLiteral("## ")))
    return BlockKind::heading2;
  if (block.startsWith(QStringLiteral("# ")))
    return BlockKind::heading1;
  if (isBulletBlock(block))
    return BlockKind::bullets;
  return BlockKind::paragraph;
}

QString MarkdownBody::shownText(const QString& block)
{
  switch (kind(block)) {
  case BlockKind::heading2:
    return block.mid(3);
  case BlockKind::heading1:
    return block.mid(2);
  default:
    return block;
  }
}

bool MarkdownBody::isBulletBlock(const QString& block)
{
  const std::vector<QString> lines = trimmedLines(block);
  if (lines.empty())
    return false;
  for (const QString& line : lines)
    if (!line.startsWith(QStringLiteral("- ")))
      return false;
  return true;
}

std::vector<QString> MarkdownBody::bulletItems(const QString& block)
{
  std::vector<QString> items;
  for (const QString& line : trimmedLines(block))
    if (line.startsWith(QStringLiteral("- ")))
      items.push_back(line.mid(2));
  return items;
}

std::optional<std::vector<MarkdownBody::InlineRun>> MarkdownBody::parseInline(const QString& text)
{
  return InlineParser(text).run();
}

std::vector<MarkdownBody::InlineRun> MarkdownBody::inlineMarkdown(const QString& text)
{
  if (auto runs = parseInline(text))
    return std::move(*runs);
  InlineRun plain;
  plain.text = text;
  return {plain};
}

bool MarkdownBody::activateLink(const QUrl& url)
{
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
    return false;
  return Desktop::openUrl(url);
}

void MarkdownBody::build()
{
  QTextDocument* doc = document();
  doc->clear();
  QTextCursor cursor(doc);
  bool first = true;
  const auto startBlock = [&](double topMargin) {
    QTextBlockFormat format;
    format.setTopMargin(first ? 0 : topMargin);
    format.setLineHeight(3, QTextBlockFormat::LineDistanceHeight);
    if (first)
      cursor.setBlockFormat(format);
    else
      cursor.insertBlock(format, bodyFormat());
    first = false;
  };
  for (const QString& block : blocks(markdown_)) {
    switch (kind(block)) {
    case BlockKind::heading2:
    case BlockKind::heading1: {
      const bool level2 = kind(block) == BlockKind::heading2;
      startBlock(level2 ? 14 : 12);
      QTextCharFormat format;
      format.setFont(level2 ? tolv::font(18, QFont::DemiBold) : tolv::font(21, QFont::Bold));
      format.setForeground(level2 ? Palette::gold() : Palette::titleText());
      QString shown = shownText(block);
      shown.replace(u'\n', QChar::LineSeparator);
      cursor.insertText(shown, format);
      break;
    }
    case BlockKind::bullets: {
      QTextList* list = nullptr;
      bool firstItem = true;
      for (const QString& item : bulletItems(block)) {
        startBlock(firstItem ? 12 : 8);
        QTextBlockFormat format = cursor.blockFormat();
        cursor.setBlockFormat(format);
        QTextCharFormat marker = bodyFormat();
        marker.setForeground(Palette::gold());
        cursor.setBlockCharFormat(marker);
        if (!list) {
          QTextListFormat listFormat;
          listFormat.setStyle(QTextListFormat::ListDisc);
          listFormat.setIndent(1);
          list = cursor.createList(listFormat);
        } else {
          list->add(cursor.block());
        }
        insertInline(cursor, item);
        firstItem = false;
      }
      break;
    }
    case BlockKind::paragraph:
      startBlock(12);
      insertInline(cursor, block);
      break;
    }
  }
  fitHeight();
}

void MarkdownBody::fitHeight()
{
  const int width = std::max(1, viewport()->width());
  document()->setTextWidth(width);
  const int height = static_cast<int>(std::ceil(document()->size().height()));
  if (height != this->height())
    setFixedHeight(std::max(1, height));
}

QSize MarkdownBody::sizeHint() const
{
  return {400, height()};
}

QSize MarkdownBody::minimumSizeHint() const
{
  return {100, height()};
}

void MarkdownBody::resizeEvent(QResizeEvent* event)
{
  QTextBrowser::resizeEvent(event);
  if (event->size().width() != event->oldSize().width())
    fitHeight();
}

} // namespace ostrel
