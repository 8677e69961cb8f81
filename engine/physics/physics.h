// Everything of the physics module in one include.
#pragma once
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_listener.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/target_joint2d.h"
