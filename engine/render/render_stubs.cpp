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

Rect RectTransform::CanvasRect() const { return {}; }
Vec2 RectTransform::Size() const { return sizeDelta; }
Rect RectTransform::ScreenRect() const { return {}; }
Canvas* RectTransform::RootCanvas() const { return nullptr; }
void RectTransform::StretchToParent() {}
float Canvas::ScaleFactor() const { return 1; }
Vec2 Canvas::Size() const { return referenceResolution; }
void Canvas::DrawAll(DrawList&) {}
void Image::DrawUI(DrawList&, const Rect&, float, float) {}
std::shared_ptr<Font> Font::LoadAsset(const std::string& p) { throw AssetError("cannot load " + p); }
Font::~Font() {}
_TTF_Font* Font::AtSize(int) const { return nullptr; }
TextBlock::~TextBlock() {}
float Text::PreferredHeight() { return 0; }
float Text::PreferredWidth() { return 0; }
void Text::DrawUI(DrawList&, const Rect&, float, float) {}
Vec2 TextMesh::Size() { return {}; }
void TextMesh::Draw(DrawList&) {}

void ParticleSystem::Play() {}
void ParticleSystem::Stop(bool) {}
void ParticleSystem::Emit(int) {}
void ParticleSystem::Simulate(float) {}
void ParticleSystem::Awake() {}
void ParticleSystem::Update() {}
void ParticleSystem::Draw(DrawList&) {}

void LineRenderer::SetPosition(int, Vec3) {}
Vec3 LineRenderer::GetPosition(int) const { return {}; }
void LineRenderer::Simplify(float) {}
Material& LineRenderer::material() { return material_; }
void LineRenderer::SetMaterial(const std::shared_ptr<Material>&) {}
void LineRenderer::Draw(DrawList&) {}

void Animator::SetBool(std::string_view, bool) {}
bool Animator::GetBool(std::string_view) const { return false; }
const std::string& Animator::CurrentStateName(int) const { static const std::string none; return none; }
bool Animator::Play(std::string_view) { return false; }
void Animator::Advance(float) {}
void Animator::Awake() {}
void Animator::Update() {}

}  // namespace eng

namespace eng { ENG_REGISTER_COMPONENT(RectTransform) }
namespace eng { ENG_REGISTER_COMPONENT(Canvas) }
namespace eng { ENG_REGISTER_COMPONENT(CanvasGroup) }
namespace eng { ENG_REGISTER_COMPONENT(Image) }
namespace eng { ENG_REGISTER_COMPONENT(Text) }
namespace eng { ENG_REGISTER_COMPONENT(TextMesh) }
namespace eng { ENG_REGISTER_COMPONENT(ParticleSystem) }
namespace eng { ENG_REGISTER_COMPONENT(LineRenderer) }
namespace eng { ENG_REGISTER_COMPONENT(Animator) }
