#include "QuarnKit/GameData/ResolvedTypeChart.h"

#include <initializer_list>

#include "QuarnKit/GameData/TypeChart.h"

namespace quarn {

namespace {

using T = MoveType;

struct Gen3Row {
  MoveType attacking;
  std::initializer_list<MoveType> doubled;
  std::initializer_list<MoveType> halved;
  std::initializer_list<MoveType> immune;
};

ResolvedTypeChart::Table buildGen3Table()
{
  const Gen3Row rows[] = {
      {T::normal, {}, {T::rock, T::steel}, {T::ghost}},
      {T::fighting,
       {T::normal, T::rock, T::steel, T::ice, T::dark},
       {T::flying, T::poison, T::bug, T::psychic},
       {T::ghost}},
      {T::flying, {T::fighting, T::bug, T::grass}, {T::rock, T::steel, T::electric}, {}},
      {T::poison, {T::grass}, {T::poison, T::ground, T::rock, T::ghost}, {T::steel}},
      {T::ground, {T::poison, T::rock, T::steel, T::fire, T::electric}, {T::bug, T::grass}, {T::flying}},
      {T::rock, {T::flying, T::bug, T::fire, T::ice}, {T::fighting, T::ground, T::steel}, {}},
      {T::bug,
       {T::grass, T::psychic, T::dark},
       {T::fighting, T::flying, T::poison, T::ghost, T::steel, T::fire},
       {}},
      {T::ghost, {T::ghost, T::psychic}, {T::dark, T::steel}, {T::normal}},
      {T::steel, {T::rock, T::ice}, {T::steel, T::fire, T::water, T::electric}, {}},
      {T::fire, {T::bug, T::grass, T::ice, T::steel}, {T::rock, T::fire, T::water, T::dragon}, {}},
      {T::water, {T::ground, T::rock, T::fire}, {T::water, T::grass, T::dragon}, {}},
      {T::grass,
       {T::ground, T::rock, T::water},
       {T::flying, T::poison, T::bug, T::steel, T::fire, T::grass, T::dragon},
       {}},
      {T::electric, {T::flying, T::water}, {T::grass, T::electric, T::dragon}, {T::ground}},
      {T::psychic, {T::fighting, T::poison}, {T::steel, T::psychic}, {T::dark}},
      {T::ice, {T::flying, T::ground, T::grass, T::dragon}, {T::steel, T::fire, T::water, T::ice}, {}},
      {T::dragon, {T::dragon}, {T::steel}, {}},
      {T::dark, {T::ghost, T::psychic}, {T::fighting, T::dark, T::steel}, {}},
      {T::mystery, {}, {}, {}},
  };
  ResolvedTypeChart::Table table;
  for (const auto& row : rows) {
    auto& cells = table[row.attacking]; // creates the (possibly empty) row
    for (auto d : row.doubled)
      cells[d] = 2.0;
    for (auto d : row.halved)
      cells[d] = 0.5;
    for (auto d : row.immune)
      cells[d] = 0.0;
  }
  return table;
}

} // namespace

ResolvedTypeChart::ResolvedTypeChart(const std::vector<TypeMatchup>& matchups)
{
  for (const auto& m : matchups)
    table[m.attacking][m.defending] = m.multiplier;
}

const ResolvedTypeChart& ResolvedTypeChart::gen3()
{
  static const ResolvedTypeChart chart = [] {
    ResolvedTypeChart built;
    built.table = buildGen3Table();
    return built;
  }();
  return chart;
}

double ResolvedTypeChart::effectiveness(MoveType attacking, MoveType defending) const
{
  const auto row = table.find(attacking);
  if (row == table.end())
    return 1.0;
  const auto cell = row->second.find(defending);
  return cell == row->second.end() ? 1.0 : cell->second;
}

double ResolvedTypeChart::effectiveness(MoveType attacking, std::span<const MoveType> defending) const
{
  double product = 1.0;
  for (auto d : defending)
    product *= effectiveness(attacking, d);
  return product;
}

DefensiveProfile ResolvedTypeChart::defensiveProfile(std::span<const MoveType> defending) const
{
  DefensiveProfile profile;
  for (auto attacking : TypeChart::attackingTypes()) {
    const double m = effectiveness(attacking, defending);
    if (m == 0.0)
      profile.immune.push_back(attacking);
    else if (m == 0.25)
      profile.veryResistant.push_back(attacking);
    else if (m == 0.5)
      profile.resistant.push_back(attacking);
    else if (m == 2.0)
      profile.weak.push_back(attacking);
    else if (m == 4.0)
      profile.veryWeak.push_back(attacking);
  }
  return profile;
}

} // namespace quarn

std::size_t
std::hash<quarn::ResolvedTypeChart>::operator()(const quarn::ResolvedTypeChart& chart) const noexcept
{
  std::size_t seed = chart.table.size();
  for (const auto& [attacking, row] : chart.table) {
    seed = quarn::detail::hashCombine(seed, std::hash<quarn::MoveType>{}(attacking));
    seed = quarn::detail::hashCombine(seed, row.size());
    for (const auto& [defending, multiplier] : row) {
      seed = quarn::detail::hashCombine(seed, std::hash<quarn::MoveType>{}(defending));
      seed = quarn::detail::hashCombine(seed, std::hash<double>{}(multiplier == 0.0 ? 0.0 : multiplier));
    }
  }
  return seed;
}
