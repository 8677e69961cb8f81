// The render module in one include: what it offers and what it needs.
//
// Offers: the Renderer module (SDL_Renderer target: a window, or a software surface for headless
// runs and pixel tests; screenshots), orthographic Cameras, Sprite assets from SVG or PNG,
// SpriteRenderers with sorting layers and orders, colour, flips, an own Material (flash colour,
// scrolling texture) and SpriteMasks; screen-space Canvas trees of RectTransforms with Images,
// wrapped Text and CanvasGroup alpha; world TextMesh labels; ParticleSystems; LineRenderers;
// frame Animators; tweens of render properties (render_tweens.h).
// Needs: eng_content (fields, assets), eng_tween (render_tweens), SDL2, SDL2_image, SDL2_ttf.
// Units: world units (a camera shows 10 high by default), canvas units of a reference
// resolution, screen pixels with the origin at the bottom left.
#pragma once
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/font.h"
#include "engine/render/image.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/rect_transform.h"
#include "engine/render/render_tweens.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "engine/render/text_mesh.h"
