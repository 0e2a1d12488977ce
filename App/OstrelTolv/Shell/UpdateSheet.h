#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QMap>
#include <QStringList>
#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

namespace ostrel {

class UpdateManager;
struct UpdatePhase;

// The Software Update sheet ("update.sheet", 520 × 520): the manager's phase as a status card
// ("update.status"), the release's changelog in available and ready ("update.changelog"), and the footer's
// actions. It follows the manager's phase while open; closing asks the manager to dismiss.
class UpdateSheet : public QWidget {
  Q_OBJECT

public:
  UpdateSheet(UpdateManager& manager, std::function<void()> onClose, QWidget* parent = nullptr);

  static constexpr QSize sheetSize{520, 520};

  // The categories with lines: "New", "Improved", "Fixed", "Performance", "Changes", "Safety", "Added", then
  // the others by name (case-sensitive).
  static std::vector<std::pair<QString, QStringList>>
  sortedCategories(const QMap<QString, QStringList>& changes);
  // "Download size: " and the size in SI units of the current locale.
  static QString sizeText(qint64 bytes);

private:
  void refresh();
  void close();

  UpdateManager& manager_;
  std::function<void()> onClose_;
  QVBoxLayout* content_ = nullptr;
  QHBoxLayout* footer_ = nullptr;
};

} // namespace ostrel
