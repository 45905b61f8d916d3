#pragma once
// The mass a body is given by its settings, spread over its shapes. Box2D would take the
// mass from shape densities; our bodies carry a mass of their own, so the fixtures have no
// density and the mass is set here after every change that makes Box2D recompute it
// (fixtures added or removed, type or rotation lock changed).

class b2Body;

namespace mi::physics {

// Centre of mass and rotational inertia from the shapes as if of even density, scaled to
// mass. A body without shapes turns about its origin and cannot spin.
void ApplyMass(b2Body* body, float mass);

}  // namespace mi::physics
