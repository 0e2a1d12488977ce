#pragma once

#include <functional>

#include <QAbstractButton>
#include <QWidget>

#include "OstrelTolv/Gen3/InspectorFactory.h"
#include "OstrelTolv/PartyBrowser/ContentBlock.h"

namespace ostrel {

class BrowserModel;
class ModalFrame;
class SaveDocument;
class SidebarView;
class StorageGridView;

// The darkened layer behind the floating inspector; a click anywhere closes the inspector.
class InspectorBackdrop : public QAbstractButton {
  Q_OBJECT
public:
  explicit InspectorBackdrop(QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
};

// The Generation III workbench: the sidebar, the storage grid and the inspector, as a third column from
// 1250 px wide and as a floating card over a backdrop below. The inspector is built anew whenever it is
// shown or changes place; closing it keeps the selection, and widening past the breakpoint with a slot
// selected brings it back as a column.
class BrowserView : public QWidget {
  Q_OBJECT
public:
  static constexpr int compactBelow = 1250;
  static constexpr int spacing = 12;
  static constexpr int sidebarWidth = 312;
  static constexpr int inspectorWidth = 392;

  BrowserView(SaveDocument& document, BrowserModel& browser,
              Gen3InspectorFactory inspectorFactory = makeGen3Inspector, QWidget* parent = nullptr);
  // Stops listening to the browsing model before the children (an open sheet among them) go down.
  ~BrowserView() override;

  // Builds the creation sheet when the browsing model asks for it (unset: nothing opens).
  using CreationSheetFactory = std::function<QWidget*(SaveDocument&, BrowserModel&, QWidget* parent)>;
  void setCreationSheetFactory(CreationSheetFactory factory) { creationFactory_ = std::move(factory); }

  bool isCompact() const { return compact_; }
  // The size of the floating card in a pane of `size`: min(max(w − 32, 0), 440) × min(max(h − 32, 0), 700).
  static QSize overlayCardSize(const QSize& pane);

  SidebarView* sidebar() const { return sidebar_; }
  StorageGridView* grid() const { return grid_; }
  // The inspector shown now (column or card); null while hidden.
  QWidget* inspector() const { return inspector_; }
  QWidget* inspectorColumn() const { return column_; }
  QWidget* inspectorCard() const { return card_; }
  InspectorBackdrop* backdrop() const { return backdrop_; }
  QWidget* sidebarPanel() const { return sidebarPanel_; }
  QWidget* gridPanel() const { return gridPanel_; }

  // Sets inspectorPresented to false; the selection stays.
  void closeInspector();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void relayout();
  void placeInspector();
  void openCreationIfAsked();

  SaveDocument& document_;
  BrowserModel& browser_;
  Gen3InspectorFactory inspectorFactory_;
  CreationSheetFactory creationFactory_;
  SidebarView* sidebar_ = nullptr;
  StorageGridView* grid_ = nullptr;
  ContentBlock* sidebarPanel_ = nullptr;
  ContentBlock* gridPanel_ = nullptr;
  // The column's panel or the card's frame, whichever holds the inspector.
  QWidget* column_ = nullptr;
  QWidget* card_ = nullptr;
  InspectorBackdrop* backdrop_ = nullptr;
  QWidget* inspector_ = nullptr;
  bool compact_ = false;
  bool sized_ = false;
  // Where the shown inspector sits: 0 hidden, 1 column, 2 card.
  int placement_ = 0;
  // The next showing or hiding follows a change of inspectorPresented and plays its transition.
  bool animateNext_ = false;
  bool pendingEntrance_ = false;
};

} // namespace ostrel
