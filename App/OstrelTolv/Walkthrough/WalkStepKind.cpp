#include "OstrelTolv/Walkthrough/WalkStepKind.h"

#include <array>

#include <QPainter>

#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"

namespace ostrel::WalkStepKinds {

namespace {

struct KeywordList {
  WalkStepKind kind;
  std::vector<QString> words;
};

const std::array<KeywordList, 4>& keywordLists()
{
  static const std::array<KeywordList, 4> lists{{
      {WalkStepKind::battle,
       {"battle", "defeat", "beat ", "rival", "gym leader", "elite four", "champion", "fight", "boss",
        "giovanni", "team rocket", "grunt"}},
      {WalkStepKind::catchMon,
       {"catch", "capture", "gift", "receive a",
        QString::fromUtf8("obtain the pok\u00E9mon").normalized(QString::NormalizationForm_C)}},
      {WalkStepKind::item,
       {"get ", "pick up", "grab", "obtain", "buy", "collect", "hm0", "tm0", "tm1", "fossil", "ticket",
        "find the"}},
      {WalkStepKind::travel,
       {"travel", "head ", "go to", "enter", "route", "reach", "cross", "surf to", "fly to", "navigate",
        "leave", "return to", "sail", "walk"}},
  }};
  return lists;
}

} // namespace

WalkStepKind of(const quarn::WalkthroughStep& step, const std::vector<quarn::WalkthroughSignal>& stepSignals)
{
  using Kind = quarn::WalkthroughSignal::Kind;
  for (const auto& signal : stepSignals) {
    switch (signal.kind) {
    case Kind::badge:
    case Kind::trainerFlag:
      return WalkStepKind::battle;
    case Kind::keyItem:
    case Kind::bagItem:
      return WalkStepKind::item;
    case Kind::speciesCaught:
      return WalkStepKind::catchMon;
    default:
      break;
    }
  }
  const QString title = QString::fromStdString(step.title).toLower().normalized(QString::NormalizationForm_C);
  for (const auto& list : keywordLists())
    for (const QString& word : list.words)
      if (title.contains(word))
        return list.kind;
  return WalkStepKind::story;
}

QColor tint(WalkStepKind kind)
{
  switch (kind) {
  case WalkStepKind::battle:
    return QColor::fromRgbF(0.85f, 0.42f, 0.34f);
  case WalkStepKind::catchMon:
    return QColor::fromRgbF(0.42f, 0.66f, 0.90f);
  case WalkStepKind::item:
    return Palette::gold();
  case WalkStepKind::travel:
    return QColor::fromRgbF(0.52f, 0.72f, 0.52f);
  case WalkStepKind::story:
    return Palette::textSecondary();
  }
  return Palette::textSecondary();
}

SymbolName symbol(WalkStepKind kind)
{
  switch (kind) {
  case WalkStepKind::battle:
    return "bolt.fill"_sym;
  case WalkStepKind::catchMon:
    return "circle.circle"_sym;
  case WalkStepKind::item:
    return "bag.fill"_sym;
  case WalkStepKind::travel:
    return "figure.walk"_sym;
  case WalkStepKind::story:
    return "text.book.closed.fill"_sym;
  }
  return "text.book.closed.fill"_sym;
}

QString label(WalkStepKind kind)
{
  switch (kind) {
  case WalkStepKind::battle:
    return QStringLiteral("Battle");
  case WalkStepKind::catchMon:
    return QStringLiteral("Catch");
  case WalkStepKind::item:
    return QStringLiteral("Item");
  case WalkStepKind::travel:
    return QStringLiteral("Travel");
  case WalkStepKind::story:
    return QStringLiteral("Story");
  }
  return {};
}

void paintGlyph(QPainter& painter, const QRectF& rect, WalkStepKind kind)
{
  const QColor colour = tint(kind);
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(withOpacity(colour, 0.14));
  painter.drawEllipse(rect);
  painter.restore();
  SymbolIcon::paint(painter, ChromePaint::centredSquare(rect, 0.62 * rect.width()), symbol(kind), colour);
}

} // namespace ostrel::WalkStepKinds
