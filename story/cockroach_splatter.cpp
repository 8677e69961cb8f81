/*
 * Polls the roach's animator each frame instead of being told of the death, and does nothing
 * without an animator of its own.
 */
#include "story/cockroach_splatter.h"

#include "engine/core/object.h"
#include "engine/render/animator.h"

void CockroachSplatter::Awake() { myAnimator = GetComponent<eng::Animator>(); }

void CockroachSplatter::Update() {
    if (!myAnimator) return;
    if (Roach && Roach->GetBool("Dead") && !myAnimator->GetBool("Dead")) myAnimator->SetBool("Dead", true);
    if (myAnimator->IsInState("Done")) object()->Destroy();
}

ENG_REGISTER_COMPONENT(CockroachSplatter)
