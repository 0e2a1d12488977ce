#pragma once

#include <optional>

#include <QImage>
#include <QString>
#include <QWidget>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Gen3/GBASave.h"

class QLabel;
class QLineEdit;

namespace ostrel {

class SaveDocument;

// The player's sprite: the top-left 16 × 32 pixels of the sheet, drawn crisp, or "person.crop.square" in
// the tint when there is no sheet.
class TrainerSprite : public QWidget {
  Q_OBJECT
public:
  TrainerSprite(const QString& path, const QColor& tint, QWidget* parent = nullptr);

  const QImage& image() const { return image_; }

  // The top-left min(w, 16) × min(h, 32) pixels of a sheet; null for a null sheet.
  static QImage crop(const QImage& sheet);
  // The cropped sprite of the file, from the sprite cache or read and cached; null when unreadable.
  static QImage load(const QString& path);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  double symbolSide() const;
  QImage image_;
  QColor tint_;
};

// The sidebar's "Trainer" card: sprite, the editable name, trainer ID, money and play time, badge count and
// the eight badges. Edits are drafts in the fields and reach the document only on Return; every revision
// of the save refills the drafts.
class TrainerCard : public QWidget {
  Q_OBJECT
public:
  explicit TrainerCard(SaveDocument& document, QWidget* parent = nullptr);

  static inline const QString nameErrorText = QStringLiteral("Name uses characters this game can't store.");

  // The sheet for the family and the trainer's gender ("rs_boy", "rs_girl", "frlg_boy", "frlg_girl");
  // empty when the file is not there.
  static QString spriteName(quarn::GameVariant variant, quarn::TrainerGender gender);
  static QString spritePath(quarn::GameVariant variant, quarn::TrainerGender gender);
  // Reads an integer typed with the locale's grouping (or plainly); nothing when it does not parse.
  static std::optional<long long> parseInteger(const QString& text);

  QLineEdit* nameField() const { return name_; }
  QLineEdit* moneyField() const { return money_; }
  QLineEdit* hoursField() const { return hours_; }
  QLineEdit* minutesField() const { return minutes_; }
  QLabel* nameErrorLabel() const { return nameError_; }
  QLabel* badgeCountLabel() const { return badgeCount_; }
  TrainerSprite* sprite() const { return sprite_; }

  // Return in each field.
  void commitName();
  void commitMoney();
  void commitPlayTime();
  // Refills every draft from the save.
  void syncDrafts();

private:
  void rebuildStatic();

  SaveDocument& document_;
  TrainerSprite* sprite_ = nullptr;
  QWidget* spriteWell_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLabel* nameError_ = nullptr;
  QLabel* trainerID_ = nullptr;
  QLineEdit* money_ = nullptr;
  QLineEdit* hours_ = nullptr;
  QLineEdit* minutes_ = nullptr;
  QLabel* badgeCount_ = nullptr;
  QWidget* badges_ = nullptr;
  std::optional<std::pair<quarn::GameVariant, quarn::TrainerGender>> spriteKey_;
};

} // namespace ostrel
