#include "OstrelTolv/Dozoduz/DozoduzGuidesView.h"

#include <algorithm>
#include <variant>

#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/BronzeTile.h"
#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Dozoduz/MarkdownBody.h"
#include "OstrelTolv/ReferenceBrowsers/ReferenceBrowserFrame.h"
#include "OstrelTolv/ReferenceBrowsers/ReferenceBrowserText.h"

namespace ostrel {
namespace {

QString qstr(const std::string& text)
{
  return QString::fromStdString(text);
}

constexpr int masterWidth = 288;
constexpr int rowSpacing = 16;
constexpr int rowPadding = 10;
constexpr int iconSide = 24;
constexpr int headerTag = 1;
// Guide rows carry groupTag plus their group's position.
constexpr int groupTag = 10;

// The width rows are laid out in: the master list less its side insets.
constexpr int rowWidth = masterWidth - 32;
constexpr int textWidth = rowWidth - 2 * rowPadding - iconSide - 10;

QFont titleFont()
{
  return tolv::font(16, QFont::DemiBold);
}

QFont summaryFont()
{
  return tolv::font(13, QFont::Normal);
}

QFont captionFont()
{
  return ChromePaint::font(12, QFont::DemiBold, 1.2);
}

int titleHeight(const QString& title)
{
  return QFontMetrics(titleFont())
      .boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, title)
      .height();
}

// At most two lines of the summary, the second elided.
QStringList summaryLines(const QString& summary)
{
  const QFontMetrics metrics(summaryFont());
  QStringList lines;
  QString rest = summary;
  while (!rest.isEmpty() && lines.size() < 2) {
    if (lines.size() == 1 || metrics.horizontalAdvance(rest) <= textWidth) {
      lines << metrics.elidedText(rest, Qt::ElideRight, textWidth);
      break;
    }
    qsizetype cut = rest.size();
    while (cut > 0 && metrics.horizontalAdvance(rest.left(cut)) > textWidth)
      cut = rest.lastIndexOf(u' ', cut - 1);
    if (cut <= 0)
      cut = rest.size();
    lines << rest.left(cut);
    rest = rest.mid(cut).trimmed();
  }
  return lines;
}

SymbolName iconOfLabel(const QString& label)
{
  if (label == QLatin1String("Evolution"))
    return "arrow.triangle.2.circlepath"_sym;
  if (label == QLatin1String("Training"))
    return "figure.strengthtraining.traditional"_sym;
  if (label == QLatin1String("Stats & Moves"))
    return "chart.bar.fill"_sym;
  if (label == QLatin1String("Breeding"))
    return "heart.fill"_sym;
  if (label == QLatin1String("Capture"))
    return "circle.circle.fill"_sym;
  if (label == QLatin1String("Events"))
    return "star.circle.fill"_sym;
  return "book.closed.fill"_sym;
}

// One guide: title, group chip, summary, a hairline and the body.
QWidget* guideDetail(const quarn::MechanicsGuide& guide)
{
  auto* detail = new QWidget;
  detail->setObjectName(QStringLiteral("guides.detail"));
  auto* column = new QVBoxLayout(detail);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  auto* head = new QVBoxLayout;
  head->setSpacing(8);
  auto* title = tolv::label(qstr(guide.title), tolv::font(26, QFont::Bold), Palette::titleText(), detail);
  title->setObjectName(QStringLiteral("guides.detailTitle"));
  title->setWordWrap(true);
  head->addWidget(title);
  head->addWidget(
      new TagChip(GuideGroup::label(guide), Palette::bronze(), GuideGroup::icon(guide), std::nullopt, detail),
      0, Qt::AlignLeft);
  auto* summary =
      tolv::label(qstr(guide.summary), tolv::font(16, QFont::Medium), Palette::textSecondary(), detail);
  summary->setWordWrap(true);
  head->addWidget(summary);
  column->addLayout(head);
  column->addWidget(new CodexDivider(detail));
  column->addWidget(new MarkdownBody(qstr(guide.body), detail));
  column->addStretch(1);
  return detail;
}

} // namespace

// MARK: GuideGroup

const std::vector<QString>& GuideGroup::order()
{
  static const std::vector<QString> labels{QStringLiteral("Evolution"),     QStringLiteral("Training"),
                                           QStringLiteral("Stats & Moves"), QStringLiteral("Breeding"),
                                           QStringLiteral("Capture"),       QStringLiteral("Events"),
                                           QStringLiteral("General")};
  return labels;
}

QString GuideGroup::sectionLabel(const QString& section)
{
  if (section == QLatin1String("training"))
    return QStringLiteral("Training");
  if (section == QLatin1String("stats") || section == QLatin1String("moves"))
    return QStringLiteral("Stats & Moves");
  if (section == QLatin1String("breeding"))
    return QStringLiteral("Breeding");
  if (section == QLatin1String("capture"))
    return QStringLiteral("Capture");
  if (section == QLatin1String("events"))
    return QStringLiteral("Events");
  return QStringLiteral("General");
}

QString GuideGroup::label(const quarn::MechanicsGuide& guide)
{
  if (guide.predicates.empty())
    return QStringLiteral("General");
  using P = quarn::MechanicsPredicate;
  return std::visit(
      [](const auto& value) -> QString {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, P::EvolutionMethod>)
          return QStringLiteral("Evolution");
        else if constexpr (std::is_same_v<T, P::Always>)
          return sectionLabel(qstr(value.section));
        else if constexpr (std::is_same_v<T, P::EventKind>)
          return QStringLiteral("Events");
        else if constexpr (std::is_same_v<T, P::EggGroup>)
          return QStringLiteral("Breeding");
        else if constexpr (std::is_same_v<T, P::HasHeldItem>)
          return QStringLiteral("Training");
        else
          return QStringLiteral("General");
      },
      guide.predicates.front().value);
}

SymbolName GuideGroup::icon(const quarn::MechanicsGuide& guide)
{
  return iconOfLabel(label(guide));
}

std::vector<const quarn::MechanicsGuide*> filteredGuides(const std::vector<quarn::MechanicsGuide>& guides,
                                                         const QString& search)
{
  const QString query = referenceSearchQuery(search);
  std::vector<const quarn::MechanicsGuide*> result;
  for (const quarn::MechanicsGuide& guide : guides)
    if (query.isEmpty() || qstr(guide.title).toLower().contains(query) ||
        qstr(guide.summary).toLower().contains(query))
      result.push_back(&guide);
  return result;
}

std::vector<GuideSection> guideSections(const std::vector<const quarn::MechanicsGuide*>& guides)
{
  std::vector<GuideSection> sections;
  for (const QString& title : GuideGroup::order()) {
    GuideSection section{title, {}};
    for (const quarn::MechanicsGuide* guide : guides)
      if (GuideGroup::label(*guide) == title)
        section.guides.push_back(guide);
    if (!section.guides.empty())
      sections.push_back(std::move(section));
  }
  return sections;
}

// MARK: GuideRowDelegate

const GuideRowDelegate::Layout& GuideRowDelegate::layout(const QModelIndex& index) const
{
  const QString title = index.data().toString();
  const QString summary = index.data(ReferenceListModel::subtitleRole).toString();
  const QString key = title + QChar(0) + summary;
  auto it = layouts_.find(key);
  if (it == layouts_.end())
    it = layouts_.insert(key, Layout{titleHeight(title), summaryLines(summary)});
  return *it;
}

QSize GuideRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
  if (index.data(ReferenceListModel::tagRole).toInt() == headerTag)
    return {rowWidth, QFontMetrics(captionFont()).height() + 8 + 4};
  const Layout& measured = layout(index);
  const int lines = static_cast<int>(measured.summaryLines.size());
  const int text =
      measured.titleHeight + (lines > 0 ? 2 : 0) + lines * QFontMetrics(summaryFont()).lineSpacing();
  return {rowWidth, 2 * rowPadding + std::max(iconSide, text) + rowSpacing};
}

void GuideRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const QRectF rect(option.rect);
  if (index.data(ReferenceListModel::tagRole).toInt() == headerTag) {
    painter->setFont(captionFont());
    painter->setPen(Palette::labelMuted());
    LaidOutText::draw(*painter, rect.adjusted(0, 4, 0, -4), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data().toString().toUpper());
    painter->restore();
    return;
  }
  const QRectF tile = rect.adjusted(0, 0, 0, -rowSpacing);
  paintBronzeTile(*painter, tile, index.data(ReferenceListModel::selectedRole).toBool(), 10);
  const QRectF content = tile.adjusted(rowPadding, rowPadding, -rowPadding, -rowPadding);
  const QRectF disc(content.left(), content.top(), iconSide, iconSide);
  painter->setPen(Qt::NoPen);
  painter->setBrush(withOpacity(Palette::gold(), 0.12));
  painter->drawEllipse(disc);
  const std::size_t group =
      static_cast<std::size_t>(index.data(ReferenceListModel::tagRole).toInt() - groupTag);
  const auto& labels = GuideGroup::order();
  SymbolIcon::paint(*painter, disc.adjusted(4, 4, -4, -4),
                    iconOfLabel(group < labels.size() ? labels[group] : QString()), Palette::gold());
  const double left = disc.right() + 10;
  painter->setFont(titleFont());
  painter->setPen(Palette::bronzeText());
  const Layout& measured = layout(index);
  const int height = measured.titleHeight;
  LaidOutText::draw(*painter, QRectF(left, content.top(), textWidth, height), Qt::TextWordWrap,
                    index.data().toString());
  painter->setFont(summaryFont());
  painter->setPen(Palette::textSecondary());
  double y = content.top() + height + 2;
  const double lineSpacing = QFontMetrics(summaryFont()).lineSpacing();
  for (const QString& line : measured.summaryLines) {
    LaidOutText::draw(*painter, QRectF(left, y, textWidth, lineSpacing), Qt::AlignLeft | Qt::AlignTop, line);
    y += lineSpacing;
  }
  painter->restore();
}

// MARK: DozoduzGuidesView

DozoduzGuidesView::DozoduzGuidesView(quarn::MechanicsLibrary library, std::optional<QString> initialGuideID,
                                     QWidget* parent)
    : QWidget(parent), library_(std::move(library)), selectedID_(std::move(initialGuideID))
{
  setFixedSize(920, 640);
  frame_ = fillWithReferenceBrowser(
      this,
      bronzeBrowserLook(QStringLiteral("guides"), "book.closed.fill"_sym, QStringLiteral("Mechanics Guides"),
                        QStringLiteral("Search guides"), "text.book.closed"_sym,
                        QStringLiteral("Select a guide to read it."), masterWidth, rowSpacing));
  frame_->setCountLine(QStringLiteral("How the games actually work"));
  model_ = new ReferenceListModel(this);
  frame_->masterList()->setModel(model_);
  frame_->masterList()->setItemDelegate(new GuideRowDelegate(this));
  connect(frame_->masterList(), &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    const qlonglong id = index.data(ReferenceListModel::idRole).toLongLong();
    if (id >= 0 && static_cast<std::size_t>(id) < library_.guidesByOrder.size())
      select(qstr(library_.guidesByOrder[static_cast<std::size_t>(id)].id));
  });

  // The caption of the section scrolled under the top edge stays in view.
  pinned_ = new BronzeSectionHeader(QString(), Palette::labelMuted(), 12, frame_->masterList()->viewport());
  pinned_->setObjectName(QStringLiteral("guides.pinnedHeader"));
  pinned_->setAutoFillBackground(true);
  QPalette pal = pinned_->palette();
  pal.setColor(QPalette::Window, Palette::panelDark());
  pinned_->setPalette(pal);
  pinned_->setContentsMargins(0, 4, 0, 4);
  pinned_->hide();
  connect(frame_->masterList()->verticalScrollBar(), &QScrollBar::valueChanged, this,
          &DozoduzGuidesView::updatePinnedHeader);

  if (library_.guidesByOrder.empty()) {
    frame_->showUnavailable("exclamationmark.triangle"_sym, Palette::textTertiary(),
                            QStringLiteral("Guides unavailable"),
                            QStringLiteral("The mechanics library could not be loaded from the app bundle."));
    return;
  }
  frame_->showSplit();
  connect(frame_, &ReferenceBrowserFrame::searchChanged, this, [this] { applySearch(); });
  if (!selectedID_)
    selectedID_ = qstr(library_.guidesByOrder.front().id);
  applySearch();
  showDetail();
}

const quarn::MechanicsGuide* DozoduzGuidesView::selectedGuide() const
{
  if (!selectedID_)
    return nullptr;
  for (const quarn::MechanicsGuide& guide : library_.guidesByOrder)
    if (qstr(guide.id) == *selectedID_)
      return &guide;
  return nullptr;
}

void DozoduzGuidesView::select(const QString& id)
{
  if (selectedID_ == id)
    return;
  selectedID_ = id;
  const quarn::MechanicsGuide* guide = selectedGuide();
  model_->setSelectedID(guide ? std::optional<std::int64_t>(guide - library_.guidesByOrder.data())
                              : std::nullopt);
  showDetail();
}

void DozoduzGuidesView::applySearch()
{
  const QString search = frame_->searchText();
  sections_ = guideSections(filteredGuides(library_.guidesByOrder, search));
  std::vector<ReferenceRow> rows;
  std::int64_t headerID = -1;
  const auto& labels = GuideGroup::order();
  for (const GuideSection& section : sections_) {
    rows.push_back({headerID--, section.title, QString(), headerTag});
    const int tag =
        groupTag + static_cast<int>(std::find(labels.begin(), labels.end(), section.title) - labels.begin());
    for (const quarn::MechanicsGuide* guide : section.guides)
      rows.push_back({guide - library_.guidesByOrder.data(), qstr(guide->title), qstr(guide->summary), tag});
  }
  model_->setRows(std::move(rows));
  const quarn::MechanicsGuide* selected = selectedGuide();
  model_->setSelectedID(selected ? std::optional<std::int64_t>(selected - library_.guidesByOrder.data())
                                 : std::nullopt);
  frame_->setNoMatchText(sections_.empty() ? std::optional<QString>(QStringLiteral("No guides match “") +
                                                                    search + QStringLiteral("”."))
                                           : std::nullopt);
  updatePinnedHeader();
}

void DozoduzGuidesView::showDetail()
{
  const quarn::MechanicsGuide* guide = selectedGuide();
  frame_->setDetail(guide ? guideDetail(*guide) : nullptr);
}

void DozoduzGuidesView::updatePinnedHeader()
{
  QListView* list = frame_->masterList();
  const QModelIndex top = list->indexAt(QPoint(4, 1));
  // Only once a section's own caption has scrolled away.
  if (!top.isValid() || list->verticalScrollBar()->value() == 0 ||
      (top.data(ReferenceListModel::tagRole).toInt() == headerTag && list->visualRect(top).top() >= 0)) {
    pinned_->hide();
    return;
  }
  QString title;
  for (int row = top.row(); row >= 0; --row) {
    const QModelIndex index = model_->index(row);
    if (index.data(ReferenceListModel::tagRole).toInt() == headerTag) {
      title = index.data().toString();
      break;
    }
  }
  pinned_->setTitle(title);
  pinned_->setGeometry(0, 0, list->viewport()->width(), pinned_->sizeHint().height());
  pinned_->show();
  pinned_->raise();
}

} // namespace ostrel
