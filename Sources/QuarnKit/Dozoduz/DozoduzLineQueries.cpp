#include "QuarnKit/Dozoduz/DozoduzLineQueries.h"

#include <array>

namespace quarn::DozoduzLineQueries {

std::span<const NamedQuery> all()
{
  static constexpr std::array queries = {
      NamedQuery{"gen3PreEvolution", gen3PreEvolution},
      NamedQuery{"gen3SpeciesName", gen3SpeciesName},
      NamedQuery{"gen3EvolutionsFrom", gen3EvolutionsFrom},
      NamedQuery{"gen3Resolve", gen3Resolve},
      NamedQuery{"gen3ItemName", gen3ItemName},
      NamedQuery{"gen1PreEvolution", gen1PreEvolution},
      NamedQuery{"gen2PreEvolution", gen2PreEvolution},
      NamedQuery{"gen4PreEvolution", gen4PreEvolution},
      NamedQuery{"gen5PreEvolution", gen5PreEvolution},
      NamedQuery{"nationalSpeciesName", nationalSpeciesName},
      NamedQuery{"gen1EvolutionsFrom", gen1EvolutionsFrom},
      NamedQuery{"gen2EvolutionsFrom", gen2EvolutionsFrom},
      NamedQuery{"gen4EvolutionsFrom", gen4EvolutionsFrom},
      NamedQuery{"gen5EvolutionsFrom", gen5EvolutionsFrom},
      NamedQuery{"gymRosterRows", gymRosterRows},
      NamedQuery{"gymMemberRows", gymMemberRows},
      NamedQuery{"gen3Trainers", gen3Trainers},
      NamedQuery{"gen3Trainer", gen3Trainer},
      NamedQuery{"gen3TrainersAtLocation", gen3TrainersAtLocation},
      NamedQuery{"gen3TrainerMembers", gen3TrainerMembers},
      NamedQuery{"gen1Trainers", gen1Trainers},
      NamedQuery{"gen1Trainer", gen1Trainer},
      NamedQuery{"gen1TrainersAtLocation", gen1TrainersAtLocation},
      NamedQuery{"gen2Trainers", gen2Trainers},
      NamedQuery{"gen2Trainer", gen2Trainer},
      NamedQuery{"gen2TrainersAtLocation", gen2TrainersAtLocation},
      NamedQuery{"gen4Trainers", gen4Trainers},
      NamedQuery{"gen4Trainer", gen4Trainer},
      NamedQuery{"gen4TrainersAtLocation", gen4TrainersAtLocation},
      NamedQuery{"gen5Trainers", gen5Trainers},
      NamedQuery{"gen5Trainer", gen5Trainer},
      NamedQuery{"gen5TrainersAtLocation", gen5TrainersAtLocation},
      NamedQuery{"gen1TrainerMembers", gen1TrainerMembers},
      NamedQuery{"gen2TrainerMembers", gen2TrainerMembers},
      NamedQuery{"gen4TrainerMembers", gen4TrainerMembers},
      NamedQuery{"gen5TrainerMembers", gen5TrainerMembers},
      NamedQuery{"trainerRematchStages", trainerRematchStages},
  };
  return queries;
}

} // namespace quarn::DozoduzLineQueries
