#pragma once

#include <optional>
#include <vector>

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QWidget>

#include "OstrelTolv/Design/SymbolIcon.h"
#include "QuarnKit/Dozoduz/MechanicsLibrary.h"

class QLabel;

namespace ostrel {

class BronzeSectionHeader;
class ReferenceBrowserFrame;
class ReferenceListModel;

// The fixed groups of the guides list, decided by a guide's first predicate.
namespace GuideGroup {
// "Evolution", "Training", "Stats & Moves", "Breeding", "Capture", "Events", "General".
const std::vector<QString>& order();
// The group of an "always" predicate's section text (exact, case-sensitive); "General" for any other.
QString sectionLabel(const QString& section);
QString label(const quarn::MechanicsGuide& guide);
SymbolName icon(const quarn::MechanicsGuide& guide);
} // namespace GuideGroup

// One section of the guides list.
struct GuideSection {
  QString title;
  std::vector<const quarn::MechanicsGuide*> guides;
};

// The guides whose title or summary holds the trimmed, lower-cased search (all of them for a blank one), in
// manifest order.
std::vector<const quarn::MechanicsGuide*> filteredGuides(const std::vector<quarn::MechanicsGuide>& guides,
                                                         const QString& search);
// The filtered guides grouped in GuideGroup order; empty groups give no section.
std::vector<GuideSection> guideSections(const std::vector<const quarn::MechanicsGuide*>& guides);

// A guides list row: the group icon on a faint gold disc, the title and up to two lines of summary, on a
// tile; section rows (tag 1) draw the group caption.
class GuideRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
  // A row's wrapped title height and summary lines, measured once per title and summary.
  struct Layout {
    int titleHeight = 0;
    QStringList summaryLines;
  };
  const Layout& layout(const QModelIndex& index) const;

  mutable QHash<QString, Layout> layouts_;
};

// The reader of the shipped mechanics guides: search, the guides in fixed groups, and the selected guide.
// Without an initial guide it opens on the manifest's first guide; an initial id no guide has shows the
// placeholder.
class DozoduzGuidesView : public QWidget {
  Q_OBJECT
public:
  DozoduzGuidesView(quarn::MechanicsLibrary library, std::optional<QString> initialGuideID,
                    QWidget* parent = nullptr);

  const std::optional<QString>& selectedID() const { return selectedID_; }
  const quarn::MechanicsGuide* selectedGuide() const;
  // The sections the list shows now.
  const std::vector<GuideSection>& sections() const { return sections_; }
  void select(const QString& id);
  ReferenceBrowserFrame* frame() const { return frame_; }

private:
  void applySearch();
  void showDetail();
  void updatePinnedHeader();

  quarn::MechanicsLibrary library_;
  std::optional<QString> selectedID_;
  std::vector<GuideSection> sections_;
  ReferenceBrowserFrame* frame_ = nullptr;
  ReferenceListModel* model_ = nullptr;
  BronzeSectionHeader* pinned_ = nullptr;
};

} // namespace ostrel
