// How a level looks: the three crowd colours and the body materials made from them, the
// generated water and lava textures, skies, and the plain materials of the track's props.
// Everything is made in code; a crowd member shares the very material the player takes its
// colour from, so the colours match exactly.
#pragma once

#include <string>

#include "content/level/level_data.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace thumparo {

struct ColorMaterials {
  MaterialRef green;
  MaterialRef pink;
  MaterialRef yellow;
  MaterialRef rainbow;
  Color darkGreen;
  Color darkPink;
  Color darkYellow;

  // The material of a colour name; null for another name.
  const MaterialRef& ForName(const std::string& name) const;
};

// Fresh materials for one scene (a scene may tint its own, so none are shared between scenes).
ColorMaterials MakeColorMaterials();

// The main colour of a crowd colour name ("Green", "Pink", "Yellow"); white for another name.
Color CrowdColor(const std::string& name);

// A water texture by one of the names of WaterTextureNames(); throws std::invalid_argument
// for another name. Textures are made once and shared.
TextureRef WaterTexture(const std::string& name);
TextureRef LavaTexture();

MaterialRef SkyMaterial(const std::string& name, const SkyColors& sky);
MaterialRef WaterMaterial(const std::string& name);

// A toon material whose shadow colour is the main colour darkened.
MaterialRef PropMaterial(std::string name, const Color& color);
// A see-through material (alpha from the colour).
MaterialRef GlassMaterial(std::string name, const Color& color);

}  // namespace thumparo
