#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QAbstractButton>
#include <QWidget>

#include "OstrelTolv/Dozoduz/DozoduzViewText.h"
#include "OstrelTolv/Services/TolvDetail.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"

class QVBoxLayout;

namespace ostrel {

class GameDataService;

// A segment of a tab bar: gold gradient when selected, dark otherwise, dimmed when disabled.
class TolvTabButton : public QAbstractButton {
  Q_OBJECT
public:
  TolvTabButton(const QString& title, double fontSize, QWidget* parent = nullptr);
  void setSelected(bool selected);
  bool isSelected() const { return selected_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  double fontSize_;
  bool selected_ = false;
};

// The "Shiny" toggle in button style with sparkles, gold while on.
class TolvShinyToggle : public QAbstractButton {
  Q_OBJECT
public:
  explicit TolvShinyToggle(bool on, QWidget* parent = nullptr);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
};

// The cards of the entry column. Each is built from its inputs and rebuilt when they change.
namespace entrycards {

using GuideAction = std::function<void(const QString& guideID)>;

// Whether a mechanic exists in the version's generation: only a present profile that says no removes it.
bool versionHasGenders(quarn::GameVersion version);
bool versionHasBreeding(quarn::GameVersion version);
bool versionHasFriendship(quarn::GameVersion version);

// "Type Matchups": what hits the types ×4 … ×0 under the version's chart.
QWidget* matchupCard(const std::vector<quarn::MoveType>& types, quarn::GameVersion version);
// "Biology": abilities, height, weight, gender ratio.
QWidget* biologyCard(const quarn::DozoduzEntry& entry);
// "Training": catch rate and chance, base experience, growth, friendship, wild held items.
QWidget* trainingCard(const quarn::DozoduzEntry& entry);
// "Breeding": egg groups and cycles, or the undiscovered notice.
QWidget* breedingCard(const quarn::DozoduzEntry& entry);
// "Related Mechanics": the guides matching the species; chips open them.
QWidget* relatedMechanicsCard(const TolvDetail& detail, GuideAction onOpenGuide);
// The evolution tree with its method caption, or "Does not evolve.".
QWidget* evolutionChain(const quarn::EvolutionLine& line, bool shiny, std::optional<std::int64_t> currentKey,
                        std::function<void(std::int64_t)> onSelect);

} // namespace entrycards

// "Learnset": four tabs of moves (level, machine, tutor, egg). The tab is the card's own state; a new species
// keeps it while it is enabled, else falls back to the first enabled tab.
class TolvLearnsetCard : public QWidget {
  Q_OBJECT
public:
  TolvLearnsetCard(const TolvDetail& detail, entrycards::GuideAction onOpenGuide, QWidget* parent = nullptr);

  void setDetail(const TolvDetail& detail);
  dozoduz::LearnTab tab() const { return tab_; }
  // Selects an enabled tab; a disabled one is ignored.
  void selectTab(dozoduz::LearnTab tab);
  QAbstractButton* tabButton(dozoduz::LearnTab tab) const;

private:
  void rebuild();
  dozoduz::LearnsetCounts counts() const;

  TolvDetail detail_;
  entrycards::GuideAction onOpenGuide_;
  dozoduz::LearnTab tab_ = dozoduz::LearnTab::levelUp;
  QVBoxLayout* body_ = nullptr;
  QWidget* content_ = nullptr;
  std::vector<QAbstractButton*> buttons_;
};

} // namespace ostrel
