#include "OstrelTolv/PartyBrowser/PartyTrainerCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/PartyBrowser/BrowserText.h"

namespace ostrel {

PartyTrainerCard::PartyTrainerCard(SaveDocument& document, quarn::GameVersion version, const QString& prefix,
                                   bool writesBlankName, std::function<void(const QString&)> writeName,
                                   QWidget* parent)
    : QWidget(parent), document_(document), prefix_(prefix), writeName_(std::move(writeName)),
      writesBlankName_(writesBlankName)
{
  setObjectName(prefix + QStringLiteral(".trainerCard"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new PanelCard(10, false, Palette::selection(), this);
  outer->addWidget(card);
  layout_ = new QVBoxLayout(card);
  const int m = 14 + PanelCard::shadowMargin;
  layout_->setContentsMargins(m, m, m, m);
  layout_->setSpacing(10);

  auto* title = new QHBoxLayout;
  title->setSpacing(8);
  title->addWidget(new SectionLabel(QStringLiteral("Trainer")));
  title->addStretch(1);
  const auto versionName = quarn::displayName(version);
  title->addWidget(
      tolv::label(QString::fromUtf8(versionName.data(), static_cast<qsizetype>(versionName.size())),
                  tolv::font(12, QFont::DemiBold), Palette::textSecondary()));
  layout_->addLayout(title);

  auto* well = new FieldWell(10);
  auto* nameRow = new QHBoxLayout(well);
  nameRow->setContentsMargins(10, 8, 10, 8);
  nameRow->setSpacing(8);
  nameRow->addWidget(new SymbolView("person.fill"_sym, 14, Palette::gold()));
  nameLabel_ = tolv::label(QString(), tolv::font(16, QFont::DemiBold), Palette::titleText());
  nameLabel_->setObjectName(prefix + QStringLiteral(".trainerName"));
  nameRow->addWidget(nameLabel_);
  nameField_ = new QLineEdit;
  nameField_->setObjectName(prefix + QStringLiteral(".trainerNameField"));
  nameField_->setPlaceholderText(QStringLiteral("Name"));
  nameField_->setFrame(false);
  nameField_->setFont(tolv::font(16, QFont::DemiBold));
  nameField_->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;color:%1;}")
                                .arg(Palette::titleText().name()));
  nameField_->hide();
  nameRow->addWidget(nameField_, 1);
  nameRow->addStretch(0);
  editButton_ = new ChromeButton(ChromeButtonStyle::ghostBronze, QStringLiteral("Edit"));
  editButton_->setObjectName(prefix + QStringLiteral(".trainerNameEdit"));
  nameRow->addWidget(editButton_);
  layout_->addWidget(well);

  connect(editButton_, &ChromeButton::clicked, this, &PartyTrainerCard::toggleEditing);
  connect(nameField_, &QLineEdit::returnPressed, this, &PartyTrainerCard::commitName);
  // The Save command commits an open name editor before writing.
  connect(&document_, &SaveDocument::endEditingRequested, this, [this] {
    if (editing_)
      commitName();
  });
}

QHBoxLayout* PartyTrainerCard::iconRow(SymbolName icon, const QString& label)
{
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  auto* symbol = new SymbolView(icon, 13, Palette::bronzeMuted());
  symbol->setFixedWidth(18);
  row->addWidget(symbol);
  row->addWidget(tolv::label(label, tolv::font(13, QFont::Medium), Palette::textSecondary()));
  row->addStretch(1);
  row->addSpacing(8);
  return row;
}

QLabel* PartyTrainerCard::statRow(SymbolName icon, const QString& label, const QString& id)
{
  auto* row = iconRow(icon, label);
  auto* value = tolv::label(QString(), tolv::font(13, QFont::DemiBold, true), Palette::bronzeText());
  value->setObjectName(prefix_ + QStringLiteral(".trainerCard.") + id);
  row->addWidget(value);
  layout_->addLayout(row);
  return value;
}

void PartyTrainerCard::setStoredName(const QString& name)
{
  storedName_ = name;
  nameLabel_->setText(storedName_.isEmpty() ? QStringLiteral("—") : storedName_);
}

void PartyTrainerCard::toggleEditing()
{
  if (editing_) {
    commitName();
    return;
  }
  nameField_->setText(storedName_);
  showEditor(true);
  nameField_->setFocus();
}

void PartyTrainerCard::commitName()
{
  const QString name = browser::trimHorizontalWhitespace(nameField_->text());
  showEditor(false);
  if ((writesBlankName_ || !name.isEmpty()) && name != storedName_)
    writeName_(name);
}

void PartyTrainerCard::showEditor(bool editing)
{
  editing_ = editing;
  nameField_->setVisible(editing);
  nameLabel_->setVisible(!editing);
  editButton_->setText(editing ? QStringLiteral("Save") : QStringLiteral("Edit"));
  editButton_->updateGeometry();
}

} // namespace ostrel
