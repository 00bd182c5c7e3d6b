// Recipes of the city expansion (group `CityModels`), the wall piece included. This file
// belongs to the recipes: replace the body with the group's registrations and set book.wall.
#include "models/library.h"

namespace tevra::models {

void add_city_recipes(RecipeBook&) {}

}  // namespace tevra::models
