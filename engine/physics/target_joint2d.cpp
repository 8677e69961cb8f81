#include "engine/physics/target_joint2d.h"

#include "engine/physics/rigidbody2d.h"

namespace eng {

void TargetJoint2D::Awake() {
    // The spring needs a body to pull; content that names only the joint still works.
    if (!GetComponent<Rigidbody2D>()) object()->AddComponent<Rigidbody2D>();
}

ENG_REGISTER_COMPONENT(TargetJoint2D)

}  // namespace eng
