// The modernist landmarks (group `TevraModels`). The Sagrada Família has its own file.
#include "models/library.h"

namespace tevra::models {

void add_tevra_recipes(RecipeBook&) {}

}  // namespace tevra::models
