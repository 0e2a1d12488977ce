#include "OstrelTolv/Services/LoadedSave.h"

namespace ostrel {

namespace {
template <class... F> struct Overloaded : F... {
  using F::operator()...;
};
template <class... F> Overloaded(F...) -> Overloaded<F...>;
} // namespace

LoadedSaveKind kind(const LoadedSave& save)
{
  return std::visit(Overloaded{[](const std::monostate&) { return LoadedSaveKind::none; },
                               [](const quarn::GBASave&) { return LoadedSaveKind::gen3; },
                               [](const quarn::Gen1Save&) { return LoadedSaveKind::gen1; },
                               [](const quarn::Gen2Save&) { return LoadedSaveKind::gen2; },
                               [](const quarn::Gen4Save&) { return LoadedSaveKind::gen4; },
                               [](const quarn::Gen5Save&) { return LoadedSaveKind::gen5; }},
                    save);
}

std::optional<quarn::Bytes> serializedBytes(const LoadedSave& save)
{
  return std::visit(
      Overloaded{[](const std::monostate&) -> std::optional<quarn::Bytes> { return std::nullopt; },
                 [](const auto& model) -> std::optional<quarn::Bytes> { return model.serialized(); }},
      save);
}

} // namespace ostrel
