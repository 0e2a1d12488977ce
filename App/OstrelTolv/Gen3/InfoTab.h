#pragma once

#include <QWidget>

namespace ostrel {

class IdentityTraitsEditor;
class InspectorLegalityStatus;
class OriginTab;
class PokemonPresentation;
class SlotEditor;

// The inspector's Origin tab: the Strict/Permissive switch, the identity and traits editor and the origin
// section.
class InfoTab : public QWidget {
  Q_OBJECT
public:
  explicit InfoTab(bool strict, QWidget* parent = nullptr);
  void setEditor(const SlotEditor& editor, const PokemonPresentation& presentation, bool strict);

  InspectorLegalityStatus* legalityStatus() const { return status_; }
  IdentityTraitsEditor* identity() const { return identity_; }
  OriginTab* origin() const { return origin_; }

signals:
  void strictChanged(bool strict);

private:
  InspectorLegalityStatus* status_;
  IdentityTraitsEditor* identity_;
  OriginTab* origin_;
};

} // namespace ostrel
