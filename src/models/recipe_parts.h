#pragma once
// Pieces shared by the building recipes of the first town and the city expansion: the shop,
// supermarket and studio templates, the statue plinth and figure, and small placement helpers
// (turned shapes, struts between two points, boat hulls).
#include <glm/glm.hpp>
#include <initializer_list>
#include <string>
#include <vector>

#include "models/library.h"

namespace tevra::models {

using V = glm::vec3;
using C = glm::vec4;
inline constexpr float PI = 3.14159265f;

// Ground and recurring material colours of the recipes.
inline const C PAVING = rgb(0xb8b4ac);
inline const C SAND_LOT = rgb(0xe3cf9c);
inline const C POOL = rgb(0x7fd3f0);  // pools, ponds, fountains: slightly emissive
inline const C STEEL = rgb(0x9aa3ad);
inline const C NEAR_BLACK = rgb(0x222226);

// Sets a node's Euler rotation (yaw, then pitch, then roll) and hands it back.
inline Node* turn(Node* n, float x, float y = 0.0f, float z = 0.0f) {
    n->set_euler({x, y, z});
    return n;
}

// A 3D sign: the toolkit's text with its outline kept in proportion to the font size, so
// the outlines of neighbouring letters of small signs do not eat into each other.
Node* sign(ModelKit& k, Node& p, const std::string& text, const V& pos, float size = 48.0f,
           const C& c = glm::vec4(1.0f), const C& outline = rgb(0x222222), float rot_y = 0.0f);

// A pool-like water surface: light blue with a soft glow.
Node* pool(ModelKit& k, Node& p, const V& size, const V& pos);
// A round pond or basin of radius r.
Node* pond(ModelKit& k, Node& p, float r, const V& pos, float h = 0.06f);
// A square bar of thickness t from a to b.
Node* strut(ModelKit& k, Node& p, const V& a, const V& b, float t, const C& c, float rough = 0.6f,
            float metal = 0.3f);
// Cylinder lying along x (or z), centred at pos.
Node* cyl_x(ModelKit& k, Node& p, float r, float len, const V& pos, const C& c, int segs = 14,
            float rough = 0.85f, float metal = 0.0f, float emit = 0.0f);
Node* cyl_z(ModelKit& k, Node& p, float r, float len, const V& pos, const C& c, int segs = 14,
            float rough = 0.85f, float metal = 0.0f, float emit = 0.0f);
// A boat hull along z with a pointed bow towards +z, base at pos.
void hull(ModelKit& k, Node& p, const V& pos, float len, float width, float h, const C& c,
          float yaw = 0.0f);
// A small sailing boat (white hull, mast, sail) centred at pos, pointing along yaw.
void sailboat(ModelKit& k, Node& p, const V& pos, float s = 1.0f, float yaw = 0.0f);
// A jet ski on the water at pos.
void jet_ski(ModelKit& k, Node& p, const V& pos, const C& c, float yaw = 0.0f);
// A bench 1.2 long facing +z (turned by yaw).
void bench(ModelKit& k, Node& p, const V& pos, float yaw = 0.0f);
// A post of height h topped by a glowing lamp.
void lamp_post(ModelKit& k, Node& p, const V& pos, float h, const C& light);
// A flagpole of height h with a flag in c.
void flagpole(ModelKit& k, Node& p, const V& pos, float h, const C& c);
// A clock face facing +z at pos (centre), radius r.
void clock_face(ModelKit& k, Node& p, const V& pos, float r);
// A row of n tilted solar panels along x, centred at pos.
void solar_row(ModelKit& k, Node& p, const V& pos, int n, float panel_w = 0.9f);
// A white line on a pitch or car park (thin slab), centred at pos.
Node* line(ModelKit& k, Node& p, const V& size, const V& pos, const C& c = WHITE);
// A statue body of simple shapes (legs, torso, arms, head) at pos, about 1.9 s tall; the
// right arm is raised when `pointing`. Used where a toolkit person cannot carry the material.
Node* statue_body(ModelKit& k, Node& p, const V& pos, float s, const C& c, float rough, float metal,
                  bool pointing = false);
// An oval bowl of radii rx, rz: an outer wall h high and two rows of stands tilted down
// towards the pitch, which stays open.
void stadium_bowl(ModelKit& k, Node& p, float rx, float rz, float h, const C& outer,
                  const C& stands);
// A floodlight mast h high with a glowing head turned by yaw.
void floodlight(ModelKit& k, Node& p, const V& pos, float h, float yaw);
// A bus along x, body colour c, centred at pos.
void bus(ModelKit& k, Node& p, const V& pos, const C& c, float len = 3.0f);
// A simple van along x.
void van(ModelKit& k, Node& p, const V& pos, const C& c);

// Shop template: a 3.3 x 2.5 x 2.4 shop on a 2 x 2 lot with window, door, striped awning,
// a sign board with `text` and two street tables with parasols.
void _m_shop(ModelKit& k, Node& root, const C& wall, const std::vector<C>& stripes,
             const std::string& text, const C& sign_bg);
// Supermarket template: a wide low hall with a band carrying the chain's name, a glass front
// and a car park with three cars.
void _m_super(ModelKit& k, Node& root, float w, float d, const C& wall, const C& band,
              const std::string& text, const C& text_c = glm::vec4(1.0f),
              const C& outline = rgb(0x222222));

// Rooftop emblem of a game studio.
enum class Emblem { pad, robot, cart };
// Studio template: a glass-fronted office with glowing edge strips, a big name sign over
// "GAME STUDIO", an arcade cabinet, developers and a rooftop emblem.
void _m_studio(ModelKit& k, Node& root, const std::string& name, const C& main, const C& accent,
               Emblem roof);

// Statue plinth: stone base, pedestal with cap, the name engraved on the front, bushes.
void plinth(ModelKit& k, Node& root, const std::string& text);
// Height of the plinth's pedestal top, where a figure stands.
inline constexpr float PLINTH_TOP = 1.86f;
// A toolkit person scaled 2.6 standing on the plinth; extra parts go into the returned node
// in the person's own (unscaled) frame.
Node* figure(ModelKit& k, Node& root, const C& shirt, const C& hair, const C& pants, const C& skin);

// Registration of each themed recipe file.
void add_first_houses(RecipeBook& book);
void add_first_shops(RecipeBook& book);
void add_first_services(RecipeBook& book);
void add_first_deco(RecipeBook& book);
void add_first_venues(RecipeBook& book);
void add_city_homes(RecipeBook& book);
void add_city_shops(RecipeBook& book);
void add_city_business(RecipeBook& book);
void add_city_leisure(RecipeBook& book);
void add_city_venues(RecipeBook& book);
void add_city_services(RecipeBook& book);
void add_city_transport(RecipeBook& book);
void add_city_industry(RecipeBook& book);
void add_city_statues(RecipeBook& book);
void add_city_water(RecipeBook& book);
// The wall piece for a neighbour mask.
void wall_piece(ModelKit& k, Node& root, int mask);
// The wall item on its own, drawn as a lone piece.
void muro(ModelKit& k, Node& root, float w, float d);

}  // namespace tevra::models
