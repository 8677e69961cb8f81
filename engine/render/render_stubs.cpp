// Placeholder bodies while the render module is written; removed piece by piece.
#include "engine/core/engine.h"
#include "engine/render/animator.h"
#include "engine/render/draw_list.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/font.h"
#include "engine/render/image.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/rect_transform.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "engine/render/text_mesh.h"

namespace eng {

// With these bodies no particle is ever created and playing_ keeps its initial false, so IsAlive
// reports false.
void ParticleSystem::Play() {}
void ParticleSystem::Stop(bool) {}
void ParticleSystem::Emit(int) {}
void ParticleSystem::Simulate(float) {}
void ParticleSystem::Awake() {}
void ParticleSystem::Update() {}
void ParticleSystem::Draw(DrawList&) {}

void LineRenderer::SetPosition(int, Vec3) {}
// Zero for any index, since SetPosition stores nothing.
Vec3 LineRenderer::GetPosition(int) const { return {}; }
void LineRenderer::Simplify(float) {}
// Hands out the member itself, as a reference must refer to something; SetMaterial leaves it
// unchanged.
Material& LineRenderer::material() { return material_; }
void LineRenderer::SetMaterial(const std::shared_ptr<Material>&) {}
void LineRenderer::Draw(DrawList&) {}

void Animator::SetBool(std::string_view, bool) {}
// False whatever SetBool was given.
bool Animator::GetBool(std::string_view) const { return false; }
// The static outlives the call, so the returned reference stays valid; a local string would leave
// it dangling.
const std::string& Animator::CurrentStateName(int) const { static const std::string none; return none; }
// False for every name, as no state is looked up or entered.
bool Animator::Play(std::string_view) { return false; }
void Animator::Advance(float) {}
void Animator::Awake() {}
void Animator::Update() {}

}  // namespace eng

namespace eng { ENG_REGISTER_COMPONENT(ParticleSystem) }
namespace eng { ENG_REGISTER_COMPONENT(LineRenderer) }
namespace eng { ENG_REGISTER_COMPONENT(Animator) }
