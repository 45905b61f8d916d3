#include "platform/physics/BodyMass.h"

#include <box2d/box2d.h>

namespace mi::physics {
namespace {

struct UnitMass {
    float area = 0;
    b2Vec2 moment{0, 0};   // area times centroid
    float inertia = 0;     // about the body origin, for density 1
};

void AddCircle(UnitMass& m, const b2CircleShape& c) {
    const float r2 = c.m_radius * c.m_radius;
    const float area = b2_pi * r2;
    m.area += area;
    m.moment += area * c.m_p;
    m.inertia += area * (0.5f * r2 + b2Dot(c.m_p, c.m_p));
}

// Triangle fan from the first vertex; Box2D's own routine refuses slivers by assertion,
// and a flattened box is a case our scaling animations produce.
void AddPolygon(UnitMass& m, const b2PolygonShape& p) {
    const b2Vec2 s = p.m_vertices[0];
    for (int i = 1; i + 1 < p.m_count; ++i) {
        const b2Vec2 e1 = p.m_vertices[i] - s;
        const b2Vec2 e2 = p.m_vertices[i + 1] - s;
        const float d = b2Cross(e1, e2);
        const float area = 0.5f * d;
        if (area <= 0) continue;
        const b2Vec2 centroid = s + (1.0f / 3.0f) * (e1 + e2);
        const float intx2 = e1.x * e1.x + e2.x * e1.x + e2.x * e2.x;
        const float inty2 = e1.y * e1.y + e2.y * e1.y + e2.y * e2.y;
        // Inertia of the triangle about s, then moved to the body origin.
        const float aboutS = (0.25f / 3.0f * d) * (intx2 + inty2);
        const b2Vec2 c = centroid - s;
        const float aboutCentroid = aboutS - area * b2Dot(c, c);
        m.area += area;
        m.moment += area * centroid;
        m.inertia += aboutCentroid + area * b2Dot(centroid, centroid);
    }
}

}  // namespace

void ApplyMass(b2Body* body, float mass) {
    if (!body || body->GetType() != b2_dynamicBody) return;
    UnitMass unit;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        switch (f->GetType()) {
            case b2Shape::e_circle:
                AddCircle(unit, *static_cast<const b2CircleShape*>(f->GetShape()));
                break;
            case b2Shape::e_polygon:
                AddPolygon(unit, *static_cast<const b2PolygonShape*>(f->GetShape()));
                break;
            default:
                break;
        }
    }
    b2MassData data;
    data.mass = mass;
    if (unit.area > 0) {
        data.center = (1.0f / unit.area) * unit.moment;
        data.I = mass * unit.inertia / unit.area;
    } else {
        data.center.SetZero();
        data.I = 0;
    }
    body->SetMassData(&data);
}

}  // namespace mi::physics
