#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QAbstractListModel>
#include <QColor>
#include <QListView>
#include <QString>
#include <QWidget>

#include "OstrelTolv/Design/SymbolIcon.h"

class QLabel;
class QScrollArea;
class QStackedWidget;

namespace ostrel {

class BronzeSearchField;

// What one reference browser puts in the shared frame. `idPrefix` names the frame's parts
// ("<prefix>.search", ".masterList", ".detailPane", ".placeholder", ".unavailableState", ".emptyState").
struct ReferenceBrowserLook {
  QString idPrefix;
  SymbolName headerIcon;
  QString title;
  QString searchPrompt;
  SymbolName placeholderIcon;
  QColor placeholderColor;
  QString placeholderText;
  int masterWidth = 288;
  int rowSpacing = 6;
};

// One row of a reference browser's master list: the entry's identifier, its title, an optional second line
// and a small number the browser's delegate gives a meaning (a move's type).
struct ReferenceRow {
  std::int64_t id = 0;
  QString title;
  QString subtitle;
  int tag = 0;
};

// The rows of a master list, each drawn as selected when it is the browser's selected entry.
class ReferenceListModel : public QAbstractListModel {
  Q_OBJECT
public:
  enum Role { idRole = Qt::UserRole + 1, selectedRole, subtitleRole, tagRole };

  explicit ReferenceListModel(QObject* parent = nullptr);

  void setRows(std::vector<ReferenceRow> rows);
  void setSelectedID(std::optional<std::int64_t> id);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

private:
  std::vector<ReferenceRow> rows_;
  std::optional<std::int64_t> selectedID_;
};

// The master list of a reference browser: rows drawn by a delegate, inset 16 left and right and 8 top and
// bottom, with the slim scrollers. Rows are chosen by a click; the view's own selection is not used.
class ReferenceMasterList : public QListView {
  Q_OBJECT
public:
  explicit ReferenceMasterList(QWidget* parent = nullptr);
};

// The window frame shared by the trainer, location and move browsers: a header (icon, title, count line and
// search field), a hairline, then the unavailable state, the empty state or the master list beside the detail
// pane. The browser owns the data; the frame only shows what it is given.
class ReferenceBrowserFrame : public QWidget {
  Q_OBJECT
public:
  explicit ReferenceBrowserFrame(const ReferenceBrowserLook& look, QWidget* parent = nullptr);

  BronzeSearchField* searchField() const { return search_; }
  QString searchText() const;
  ReferenceMasterList* masterList() const { return list_; }

  void setCountLine(const QString& text);
  QString countLine() const;

  // The content area shows one of these.
  // The unavailable state: the icon, the title and, when given, a line beneath it.
  void showUnavailable(SymbolName icon, const QColor& iconColor, const QString& text,
                       const QString& detail = QString());
  void showEmpty(const QString& text);
  void showSplit();

  // The message above the rows when the search matches nothing; hidden without one.
  void setNoMatchText(const std::optional<QString>& text);

  // The detail pane shows `detail` in a new scroll view scrolled to the top (the frame takes ownership), or
  // the placeholder for nullptr.
  void setDetail(QWidget* detail);
  // The scroll view of the shown detail; null while the placeholder shows.
  QScrollArea* detailScroll() const { return detailScroll_; }

signals:
  void searchChanged(const QString& text);

private:
  QWidget* buildHeader();
  QWidget* buildSplit();
  QWidget* centredState(const QString& name);

  ReferenceBrowserLook look_;
  BronzeSearchField* search_ = nullptr;
  QLabel* countLine_ = nullptr;
  QStackedWidget* content_ = nullptr;
  QWidget* split_ = nullptr;
  QWidget* unavailable_ = nullptr;
  QWidget* empty_ = nullptr;
  QLabel* noMatch_ = nullptr;
  ReferenceMasterList* list_ = nullptr;
  QStackedWidget* detailPane_ = nullptr;
  QWidget* placeholder_ = nullptr;
  QScrollArea* detailScroll_ = nullptr;
};

// A browser's look with the placeholder's symbol and text in bronze at 40 %.
ReferenceBrowserLook bronzeBrowserLook(const QString& idPrefix, SymbolName headerIcon, const QString& title,
                                       const QString& searchPrompt, SymbolName placeholderIcon,
                                       const QString& placeholderText, int masterWidth, int rowSpacing);

// Names `owner` after the look's prefix and fills it with a margin-free column holding a frame for `look`.
ReferenceBrowserFrame* fillWithReferenceBrowser(QWidget* owner, const ReferenceBrowserLook& look);

} // namespace ostrel
